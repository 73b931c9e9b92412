// The endless set-up worked through the real title scene: for several sets of choices (map, players
// with their names, nations, coats and conditions, general options) the start configuration the
// window builds, and what Play hands to the game.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Services.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "library/CoatCraftItemRecords.h"
#include "library/L.h"
#include "library/T.h"
#include "library/TextHelper.h"
#include "ui/UiFixture.h"
#include "ui/windows/TabWindow.h"
#include "ui/windows/WindowBuilderSplit.h"
#include "world/GameMgmt.h"

namespace {

using Config = std::map<std::string, std::string>;

struct PlayerChoice {
    std::string name;    // typed over the given name; empty keeps it
    std::string nation;  // picked by its shown name; empty keeps "north"
    int coat = -1;       // picked: the coat CoatMgmt.Auto gives for this number; -1 keeps it
    bool toggleWin = false, toggleLose = false;
};

struct SetupCase {
    const char* what;
    std::string map;                   // the map entry performed; empty takes the first listed map
    std::vector<std::string> options;  // general options clicked, by their shown name
    int players;                       // players added
    std::map<int, PlayerChoice> changes;
    Config want;               // without the coats, which the library numbers
    std::map<int, int> coats;  // player -> number given to CoatMgmt.Auto for the expected coat
};

void PrintTo(const SetupCase& c, std::ostream* os) { *os << c.what; }

class EndlessSetup : public ::testing::TestWithParam<SetupCase> {};

Config Dict(const Game::StartConfig& cfg) { return Config(cfg.begin(), cfg.end()); }

TEST_P(EndlessSetup, TheStartConfigurationHoldsEveryChoiceUnderItsKey) {
    const SetupCase& c = GetParam();
    SCOPED_TRACE(c.what);
    qmtest::HeadlessApp app(uitest::GameScenes());
    qe::ui::UiDriver driver(&app.Backend());
    ASSERT_TRUE(uitest::RunToMenu(app));
    while (UI::WindowsMgmt::self && UI::WindowsMgmt::self->CloseNewest()) app.Frames(1);
    ASSERT_TRUE(driver.Click("Endless game"));
    app.Frames(2);
    if (c.map.empty()) {
        // The tab buttons show icons: the second is the General tab.
        auto* window = qe::App::Get().FindComponent<UI::WindowTabBuilder>();
        ASSERT_TRUE(window && window->tabList);
        auto tabs = qe::ui::ChildrenOf(*window->tabList);
        ASSERT_EQ(tabs.size(), 2u);
        ASSERT_TRUE(driver.Click(*tabs[1]));
    } else {
        ASSERT_TRUE(driver.Click(c.map));
        app.Frames(1);
        ASSERT_TRUE(driver.Click(UI::SelectCaption(Libraries::T("endlessNext"), c.map)))
            << ::testing::PrintToString(driver.Texts());
    }
    app.Frames(2);
    for (auto& o : c.options) {
        ASSERT_TRUE(driver.Click(o)) << o;
        app.Frames(1);
    }
    for (int n = 0; n < c.players; ++n) {
        ASSERT_TRUE(driver.Click("Add a new player"));
        app.Frames(1);
    }
    // The players' entries in list order, taken before a rename changes their titles.
    std::vector<qe::SceneObject*> entries;
    const std::string first = Tools::TextHelper::Cap(qe::Services::LoginName());
    for (auto* obj : qe::App::Get().Root().GetComponentsInChildren<qe::ui::Text>()) {
        auto v = obj->Value();
        if ((v == first || v == "Player") && driver.Find(v)) entries.push_back(&obj->Object());
    }
    ASSERT_EQ(static_cast<int>(entries.size()), c.players) << ::testing::PrintToString(driver.Texts());

    auto& coats = *Libraries::L::b->coats;
    for (auto& [n, p] : c.changes) {
        ASSERT_LT(n, static_cast<int>(entries.size()));
        ASSERT_TRUE(driver.Click(*entries[static_cast<size_t>(n)])) << n;
        app.Frames(1);
        if (!p.name.empty()) {
            auto fields = qe::App::Get().Root().GetComponentsInChildren<qe::ui::InputField>();
            ASSERT_EQ(fields.size(), 1u);
            ASSERT_TRUE(driver.Click(fields[0]->Object()));
            driver.Press(qe::ui::EditKey::End);
            for (int i = 0; i < 40; ++i) driver.Press(qe::ui::EditKey::Backspace);
            driver.Type(p.name);
            app.Frames(1);
            // The start button names the shown player by the new name at once.
            EXPECT_NE(driver.Find(UI::SelectCaption(Libraries::T("endlessPlay"), p.name)), nullptr)
                << ::testing::PrintToString(driver.Texts());
        }
        auto dropdowns = qe::App::Get().Root().GetComponentsInChildren<qe::ui::Dropdown>();
        ASSERT_EQ(dropdowns.size(), 2u);
        if (!p.nation.empty()) {
            ASSERT_TRUE(driver.Pick(*dropdowns[0], p.nation));
            app.Frames(1);
        }
        if (p.coat >= 0) {
            ASSERT_TRUE(driver.Pick(*dropdowns[1], coats[coats.Auto(p.coat)].Name()));
            app.Frames(1);
        }
        if (p.toggleWin) {
            ASSERT_TRUE(driver.Click(Libraries::T("endlessWinGold")));
        }
        app.Frames(1);
        if (p.toggleLose) {
            ASSERT_TRUE(driver.Click(Libraries::T("endlessLoseUnit")));
        }
        app.Frames(1);
    }

    Config want = c.want;
    for (auto& [key, value] : want)
        if (value == "<login>") value = qe::Services::LoginName();
    for (auto& [n, number] : c.coats) want[std::to_string(n) + "coat"] = coats.Auto(number);
    EXPECT_EQ(Dict(Libraries::L::b->gameOptions->startConfig), want);

    // Play adds the game's name and type and hands over the same keys.
    std::string playCaption = Libraries::T("endlessPlay");
    playCaption = playCaption.substr(0, playCaption.find("{0}"));
    qe::SceneObject* play = nullptr;
    for (auto& t : driver.Texts())
        if (t.rfind(playCaption, 0) == 0) play = driver.Find(t);
    ASSERT_NE(play, nullptr) << ::testing::PrintToString(driver.Texts());
    Game::GameMgmt::startConfig.reset();
    ASSERT_TRUE(driver.Click(*play));
    app.Frames(1);
    ASSERT_TRUE(Game::GameMgmt::startConfig.has_value());
    want["name"] = Libraries::T("endless");
    want["type"] = "endless";
    EXPECT_EQ(Dict(*Game::GameMgmt::startConfig), want);
    Game::GameMgmt::startConfig.reset();
}

const Config kDefaultPlayer0 = {
    {"0name", "<login>"}, {"0nation", "north"}, {"0winGold", "true"}, {"0loseKing", "true"}};
// A ticked box reports its state once while it is built, so the General page, once shown, holds
// every option it shows, and a player's page its two conditions, as "True".
const Config kGeneralShown = {{"fog", "True"}, {"chestGen", "True"}, {"usageTown", "True"}, {"inhabitantGrow", "True"}};

Config With(Config base, const Config& more) {
    for (auto& [k, v] : more) base[k] = v;
    return base;
}

INSTANTIATE_TEST_SUITE_P(
    Choices, EndlessSetup,
    ::testing::Values(SetupCase{"one player, nothing changed: the first listed map",
                                "",
                                {},
                                1,
                                {},
                                With(With(kDefaultPlayer0, kGeneralShown), {{"map", "island"}}),
                                {{0, 0}}},
                      SetupCase{
                          "another map, two options switched, the second player renamed with another nation and coat",
                          "Valley",
                          {"Fog of war", "Town needs"},
                          2,
                          {{1, PlayerChoice{"Ingrid", "South", 3, false, false}}},
                          With(With(kDefaultPlayer0, kGeneralShown), {{"map", "valley"},
                                                                      {"fog", "False"},
                                                                      {"usageTown", "False"},
                                                                      {"1name", "Ingrid"},
                                                                      {"1nation", "south"},
                                                                      {"1winGold", "True"},
                                                                      {"1loseKing", "True"}}),
                          {{0, 0}, {1, 3}}},
                      SetupCase{"three players, conditions switched; a player never shown keeps the given keys",
                                "Island",
                                {"Chests", "Chests"},
                                3,
                                {{0, PlayerChoice{"", "", -1, true, false}}, {2, PlayerChoice{"", "", -1, true, true}}},
                                With(With(kDefaultPlayer0, kGeneralShown), {{"map", "island"},
                                                                            {"0winGold", "False"},
                                                                            {"0loseKing", "True"},
                                                                            {"1name", "Player"},
                                                                            {"1nation", "north"},
                                                                            {"1winGold", "true"},
                                                                            {"1loseKing", "true"},
                                                                            {"2name", "Player"},
                                                                            {"2nation", "north"},
                                                                            {"2winGold", "False"},
                                                                            {"2loseKing", "False"}}),
                                {{0, 0}, {1, 1}, {2, 2}}}),
    [](const ::testing::TestParamInfo<SetupCase>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
