// Each tutorial, and the pantheon, played to its win the way a player does it: the buttons of units
// and buildings, the windows they open, the research choice and the end of the turn. Nothing sets a
// quest or a stock; quests may only move at a turn start, and they must finish in the chain's order.
#include <gtest/gtest.h>

#include <optional>

#include <algorithm>
#include <functional>
#include <regex>
#include <set>

#include "engine/Log.h"
#include "library/L.h"
#include "library/LSys.h"
#include "library/RecordingPanelBuilder.h"
#include "library/Translation.h"
#include "scenarios/QuestHelper.h"
#include "support/FreshActionUI.h"
#include "support/HeadlessApp.h"
#include "ui/start/SpriteHelper.h"

#include "library/BuildingUnitRecords.h"
#include "library/T.h"
#include "rules/actions/ActionPanel.h"
#include "rules/actions/ActionUI.h"
#include "rules/actions/BasePerformAction.h"
#include "support/RecordingView.h"
#include "world/BuildingMgmt.h"
#include "world/GameData.h"
#include "world/Terrain.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"
#include "world/WorldFixture.h"

using namespace worldtest;
using Game::S;
using Tools::KVector;

namespace {

// What a player reads must be text: no fallback of a translation with too many arguments, no key
// of the translation table in place of its text, no "{0}" left unfilled.
std::optional<std::string> Unreadable(const std::string& text) {
    if (text.find("hast to much to translate") != std::string::npos) return "too many arguments";
    static const std::regex placeholder(R"(\{[0-9]*\})");
    if (std::regex_search(text, placeholder)) return "an unfilled placeholder";
    auto* table = Libraries::LSys::tem ? Libraries::LSys::tem->translations : nullptr;
    if (table && table->ContainsKey(text) && Libraries::T(text) != text) return "a raw translation key";
    // A bare word in lower camel case is how keys look ("tut3TownDesc"), never how a sentence does.
    static const std::regex key(R"(^[a-z]+[A-Z][A-Za-z0-9]*$)");
    if (std::regex_match(text, key)) return "a raw translation key";
    return std::nullopt;
}

class TutorialVictory : public WorldTest {
  protected:
    // A headless screen, so that every icon a card or notice names is loaded as the game does.
    qmtest::HeadlessApp app;
    qmtest::RecordingView view;
    std::vector<std::string> finished;  // quest ids in the order they finished
    std::vector<int> last;              // the statuses after the last turn start
    std::set<std::string> faults;       // unreadable texts and icons, and broken log lines
    std::set<std::string> read;         // texts already checked
    size_t windowsRead = 0, splitsRead = 0, tabsRead = 0, messagesRead = 0, okRead = 0, viewRead = 0;
    int sink = -1;
    std::optional<qmtest::FreshActionUI> freshUi;

    void SetUp() override {
        WorldTest::SetUp();
        // The built-in data alone, as a player has it.
        Libraries::LBase::CommandLineMods().clear();
        freshUi.emplace();
        UI::SpriteHelper::ClearCacheForTests();
        sink = qe::Log::AddSink([this](const qe::LogEntry& e) {
            for (const char* broken : {"looks broken", "No translation for", "is missing"})
                if (e.text.find(broken) != std::string::npos) faults.insert("log: " + e.text);
        });
    }
    void TearDown() override {
        qe::Log::RemoveSink(sink);
        EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
        Actions::ActionUI::SetActiveAction(nullptr, false);
        WorldTest::TearDown();
    }

    void Read(const std::string& text, const std::string& where) {
        if (text.empty() || !read.insert(text).second) return;
        if (auto why = Unreadable(text)) faults.insert(where + " shows " + *why + ": " + text);
    }
    void ReadIcon(const std::string& icon, const std::string& where) {
        if (icon.empty()) return;
        if (!UI::SpriteHelper::Load(icon)) faults.insert(where + " shows no picture for " + icon);
    }
    void ReadPanel(const UI::RecordingPanelBuilder& panel, const std::string& where) {
        for (auto& l : panel.lines) {
            // An input line keeps its value, a picture its key and size, where others keep text and icon.
            if (l.kind == "input") {
                Read(l.text, where);
                continue;
            }
            if (l.kind == "picture") {
                ReadIcon(l.text, where);
                continue;
            }
            Read(l.text, where);
            ReadIcon(l.icon, where);
            for (auto& t : l.titles) Read(t, where);
        }
    }
    void ReadEntries(const std::vector<Actions::ActionSplitEntry>& entries, const std::string& where) {
        // A headless entry keeps the name of its loaded sprite, not a key: only its texts are read.
        for (auto& e : entries) {
            Read(e.title, where);
            if (e.disabled) Read(*e.disabled, where);
            if (e.detail) {
                UI::RecordingPanelBuilder panel;
                e.detail(panel);
                ReadPanel(panel, where + " " + e.title);
            }
        }
    }
    // Everything the player can read now: the quest window, the notifications, the windows and
    // messages the actions gave, and the buttons of the player's units and buildings.
    void ReadScreen() {
        for (auto& q : Me().quests.quests) {
            if (q.status == 0) continue;
            Read(q.name, "quest " + q.id);
            ReadIcon(q.icon, "quest " + q.id);
            UI::RecordingPanelBuilder card;
            Scenarios::QuestHelper::ShowInfo(q, card, &Me());
            ReadPanel(card, "quest " + q.id);
        }
        for (auto& i : Me().info.infos) {
            Read(i->title, "notice");
            ReadIcon(i->icon.empty() ? "logo" : i->icon, "notice " + i->title);
            UI::RecordingPanelBuilder panel;
            panel.RichText(i->desc);
            ReadPanel(panel, "notice " + i->title);
        }
        auto& ui = UI();
        for (; windowsRead < ui.windows.size(); ++windowsRead) {
            Read(ui.windows[windowsRead]->title, "window");
            ReadPanel(ui.windows[windowsRead]->panel, "window " + ui.windows[windowsRead]->title);
        }
        for (; splitsRead < ui.splitWindows.size(); ++splitsRead) {
            Read(ui.splitWindows[splitsRead]->title, "window");
            ReadEntries(ui.splitWindows[splitsRead]->entries, "window " + ui.splitWindows[splitsRead]->title);
        }
        for (; tabsRead < ui.tabWindows.size(); ++tabsRead)
            for (auto& tab : ui.tabWindows[tabsRead]->tabs) {
                Read(tab.name, "tab");
                ReadEntries(tab.entries, "window " + ui.tabWindows[tabsRead]->title + " " + tab.name);
            }
        for (; messagesRead < ui.messages.size(); ++messagesRead)
            Read(ui.messages[messagesRead].substr(ui.messages[messagesRead].find(':') + 1), "message");
        for (; okRead < ui.oks.size(); ++okRead)
            Read(ui.oks[okRead].first, "message"), Read(ui.oks[okRead].second, "message");
        for (; viewRead < view.windows.size(); ++viewRead) Read(view.windows[viewRead], "window");
        for (auto& e : view.errors) Read(e, "message");
        // The top bar: its game buttons (the names show on hovering).
        for (auto* b : Libraries::L::b->gameButtons->GetAllByCategory("top"))
            Read(b->Name(), "top bar"), ReadIcon(b->Icon, "top bar");
        // The panel of each unit and building: its status line (name, points, last notice) and its buttons.
        for (auto* u : S::Unit().GetByPlayer(1)) {
            Read(u->Status(1), "panel");
            for (auto& b : Actions::ActionPanel::Buttons(*u, &Me()))
                Read(b.Hover(b.name), "button"), ReadIcon(b.icon, "button");
        }
        for (auto* b : S::Building().GetByPlayer(1)) {
            Read(b->Status(1), "panel");
            for (auto& a : Actions::ActionPanel::Buttons(*b, &Me()))
                Read(a.Hover(a.name), "button"), ReadIcon(a.icon, "button");
        }
    }
    Actions::HeadlessActionUI& UI() { return *Actions::ActionUI::Headless(); }
    Players::Player& Me() { return P(1); }

    std::vector<int> Statuses() {
        std::vector<int> out;
        for (auto& q : Me().quests.quests) out.push_back(q.status);
        return out;
    }
    void Record(const std::vector<int>& before) {
        auto now = Statuses();
        auto& quests = Me().quests.quests;
        for (size_t i = 0; i < quests.size(); ++i)
            if (now[i] == 2 && before[i] != 2) finished.push_back(quests[i].id);
        last = now;
    }
    void Play(const std::string& id) {
        Game::StartConfig cfg;
        cfg.Set("type", "scenario");
        cfg.Set("scenario", id);
        cfg.Set("name", id);
        Start(cfg);
        ASSERT_TRUE(game->lastError.empty()) << game->lastError;
        Record(std::vector<int>(Me().quests.quests.size(), 0));
        ReadScreen();
    }
    // Between two turn starts only the player acts: a quest that moved was set by hand.
    void NextTurn() {
        ASSERT_EQ(Statuses(), last) << "a quest changed outside a turn start";
        EndTurn();
        ASSERT_EQ(S::ActPlayerID(), 1);
        Record(last);
        ReadScreen();
    }
    void NextTurns(int n) {
        for (int i = 0; i < n; ++i) NextTurn();
    }
    // Turns pass until the condition holds.
    void Until(const std::function<bool()>& done, int maxTurns, const std::string& what) {
        for (int i = 0; i < maxTurns && !done(); ++i) NextTurn();
        ASSERT_TRUE(done()) << what << " after " << maxTurns << " turns";
    }
    int Status(const std::string& id) {
        for (auto& q : Me().quests.quests)
            if (q.id == id) return q.status;
        return -1;
    }

    // The button of an action in the element's panel.
    void Press(MapElements::MapElementInfo& e, const std::string& action) {
        auto* h = e.data->action.Get(action);
        ASSERT_NE(h, nullptr) << e.Name() << " has no " << action;
        Actions::ActionPanel::Press(e, e.data->action.IndexOf(h), &Me());
    }
    void Click(const KVector& pos) { ASSERT_TRUE(Actions::ActionUI::Click(pos)) << pos.ToString(); }
    // The walk action and two clicks on the goal; the walk goes on over the turns.
    void WalkTo(Units::UnitInfo& u, const KVector& to, int maxTurns = 8) {
        Press(u, "moveTo");
        Click(to);
        Click(to);
        Until([&] { return u.Pos() == to; }, maxTurns, u.Name() + " at " + to.ToString());
    }
    // The entry of that name in the newest list of choices the action opened, then the material.
    void Choose(const std::string& action, const std::string& name) {
        auto* w = UI().OpenTab(Classes::Actions::ActionLib()[action].Desc().value());
        ASSERT_NE(w, nullptr) << action << ": " << UI().LastMessage();
        for (auto& tab : w->tabs)
            for (auto& e : tab.entries)
                if (e.title == name) {
                    ASSERT_FALSE(e.disabled) << name << ": " << *e.disabled;
                    e.perform();
                    Material();
                    return;
                }
        FAIL() << name << " is not offered by " << action;
    }
    void Material() {
        if (auto* m = UI().OpenSplit(Libraries::T("constructionMaterial"))) {
            ASSERT_FALSE(m->entries.empty());
            m->entries.front().perform();
            m->Close();
        }
    }
    Buildings::BuildingInfo& Build(Units::UnitInfo& u, const std::string& type) {
        Press(u, "build");
        Choose("build", Game::Lib::Buildings()[type].Name());
        auto* b = S::Building().At(u.Pos());
        EXPECT_TRUE(b && b->data->type == type) << type << " at " << u.Pos().ToString() << ": " << UI().LastMessage();
        return *b;
    }
    Units::UnitInfo& Train(Buildings::BuildingInfo& b, const std::string& type) {
        Press(b, "train");
        Choose("train", Game::Lib::Units()[type].Name());
        auto* u = S::Unit().At(b.Pos());
        EXPECT_TRUE(u && u->data->type == type) << type << ": " << UI().LastMessage();
        return *u;
    }
    Buildings::BuildingInfo& Upgrade(Buildings::BuildingInfo& b, const std::string& type) {
        KVector at = b.Pos();
        Press(b, "upgrade");
        auto* w = UI().OpenSplit(Classes::Actions::ActionLib()["upgrade"].Desc().value());
        EXPECT_NE(w, nullptr) << UI().LastMessage();
        if (w) {
            // The page ends in the real cost, a line under its heading for each resource or "No extra cost".
            for (auto& e : w->entries) {
                UI::RecordingPanelBuilder page;
                e.detail(page);
                auto texts = page.Texts();
                auto heading = std::find(texts.begin(), texts.end(), "header:Real cost");
                EXPECT_TRUE(heading != texts.end() && heading + 1 != texts.end()) << ::testing::PrintToString(texts);
            }
            for (auto& e : w->entries)
                if (e.title == Game::Lib::Buildings()[type].Name()) {
                    EXPECT_FALSE(e.disabled) << *e.disabled;
                    e.perform();
                }
            w->Close();
            Material();
        }
        auto* up = S::Building().At(at);
        EXPECT_TRUE(up && up->data->type == type) << type << ": " << UI().LastMessage();
        return *up;
    }
    void FoundTown(Units::UnitInfo& u) {
        if (u.data->ap < Classes::Actions::ActionLib()["foundTown"].cost) NextTurn();
        Press(u, "foundTown");
        auto* w = UI().Open("Found a new town");
        ASSERT_NE(w, nullptr) << UI().LastMessage();
        ASSERT_TRUE(w->panel.Click("Found the town"));
    }
    Buildings::BuildingInfo& HallOf(int town) {
        auto& t = S::Towns().Get(town);
        auto* b = S::Building().At(t.pos);
        EXPECT_NE(b, nullptr);
        return *b;
    }
    // A free field next to pos that the movement can enter.
    KVector FreeNear(const KVector& pos, const std::string& movement) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                KVector f = pos.Diff(dx, dy, 0);
                if (f != pos && f.Valid() && Game::MoveCost(f, movement) > 0 && S::Unit().Free(f) &&
                    S::Building().Free(f))
                    return f;
            }
        ADD_FAILURE() << "no free field next to " << pos.ToString();
        return pos;
    }
    bool Finished(const KVector& pos) {
        auto* b = S::Building().At(pos);
        return b && !b->IsUnderConstruction();
    }

    // The player won, and the quests finished in the order of the tutorial's own rows.
    void ExpectWonInOrder(const std::vector<std::string>& rows) {
        EXPECT_EQ(view.winLose, std::vector<bool>{true});
        EXPECT_EQ(finished, rows);
        EXPECT_EQ(Status("endGameWin"), 2);
    }

    // Tutorial 3 up to its last quest: the new town on the surface, its hall finished and a worker of
    // its own trained there.
    void EarthToTheSurface();
    Towns::Town* surface = nullptr;
    Units::UnitInfo* surfaceWorker = nullptr;
};

}  // namespace

// The rule of the text checks, on texts a player would read and on each kind of fault.
TEST_F(TutorialVictory, OnlyReadableTextsPassTheTextCheck) {
    Play("tutorial1");
    struct Case {
        std::string text;
        bool readable;
    };
    for (const Case& c : std::vector<Case>{
             {"Build a Library", true},
             {"Need 4 more stone for construction of Library.", true},
             {"Wait 1 round", true},
             {"Hall of light", true},
             {"The light", true},
             {"wood", true},
             {"Tut1FarmDesc hast to much to translate in Light;Worker;Farm;Water", false},
             {"Wait {0} rounds", false},
             {"Move the {}", false},
             {"tut3TownDesc", false},
             {"foundTown", false},
             {"tutorial1", false},  // a key of the table: its text is "The light"
         })
        EXPECT_EQ(!Unreadable(c.text).has_value(), c.readable) << c.text;
}

TEST_F(TutorialVictory, TheLightIsWonWithTheVillageHall) {
    Play("tutorial1");
    auto& light = *S::Unit().GetByPlayer(1).at(0);
    EXPECT_EQ(finished, (std::vector<std::string>{"menu", "moveCamera"}));

    // Two fields down, then the town.
    WalkTo(light, {16, 8, 1});
    NextTurn();
    EXPECT_EQ(Status("moveLight"), 2);
    FoundTown(light);
    NextTurn();
    int town = S::Towns().GetByPlayer(1).at(0)->id;
    auto& hall = HallOf(town);
    ASSERT_EQ(hall.data->type, "hallLight");
    EXPECT_EQ(Status("found"), 2);

    // Off the hall, then a worker from it.
    WalkTo(light, {17, 8, 1});
    Until([&] { return !hall.IsUnderConstruction(); }, 3, "the town hall");
    auto& worker = Train(hall, "worker");
    NextTurn();
    EXPECT_EQ(Status("worker"), 2);

    // The farm by the lake, the lumberjack in the forest, the quarry on the hills.
    WalkTo(light, {23, 11, 1});
    Build(light, "farm");
    Until([&] { return !worker.IsUnderConstruction(); }, 3, "the worker");
    WalkTo(worker, {17, 9, 1});
    Build(worker, "lumberjack");
    NextTurn();
    EXPECT_EQ(Status("lumberjack"), 2);
    WalkTo(worker, {18, 8, 1});
    Build(worker, "quarry");
    NextTurn();
    EXPECT_EQ(Status("quarry"), 2);
    WalkTo(worker, {15, 8, 1});
    Build(worker, "house");
    NextTurn();
    WalkTo(worker, {16, 7, 1});
    auto& library = Build(worker, "library");
    NextTurn();
    EXPECT_EQ(Status("library"), 2);
    EXPECT_EQ(Status("hallVillage"), 1);

    // The library's points pay the research of the light; then the hall upgrades.
    Until([&] { return !library.IsUnderConstruction(); }, 12, "the library");
    Me().research.BeginNewResearch({"light"});
    Until([&] { return Me().research.IsFinish("lore"); }, 4, "the research");
    Upgrade(hall, "hallVillage");
    NextTurn();
    // The win stands first in the list: it finishes before the last teaching quest of the same pass.
    ExpectWonInOrder({"menu", "moveCamera", "moveLight", "found", "worker", "farm", "lumberjack", "quarry", "house",
                      "library", "endGameWin", "hallVillage"});
}

TEST_F(TutorialVictory, TheShadowIsWonByEvolvingToTheEarthAtTheTower) {
    Play("tutorial2");
    auto& shadow = *S::Unit().GetByPlayer(1).at(0);
    FoundTown(shadow);
    NextTurn();
    int town = S::Towns().GetByPlayer(1).at(0)->id;
    auto& hall = HallOf(town);
    EXPECT_EQ(Status("foundTown"), 2);

    WalkTo(shadow, {13, 10, 0});
    Until([&] { return !hall.IsUnderConstruction(); }, 3, "the town hall");
    auto& worker = Train(hall, "worker");
    Until([&] { return !worker.IsUnderConstruction(); }, 3, "the worker");
    WalkTo(worker, {15, 10, 0});
    Train(hall, "scout");
    NextTurn();
    EXPECT_EQ(Status("unit"), 2);

    Build(worker, "quarry");
    WalkTo(worker, {15, 11, 0});
    Build(worker, "lumberjack");
    WalkTo(worker, {13, 11, 0});
    Build(worker, "house");
    NextTurn();
    EXPECT_EQ(Status("building"), 2);

    // The upgraded hall counts once it is complete.
    auto& village = Upgrade(hall, "hallVillage");
    NextTurn();
    ASSERT_TRUE(village.IsUnderConstruction());
    EXPECT_EQ(Status("hallVillage"), 1);
    Until([&] { return Status("hallVillage") == 2; }, 8, "the village hall quest");
    EXPECT_FALSE(village.IsUnderConstruction());

    WalkTo(worker, {12, 10, 0});
    auto& tower = Build(worker, "tower");
    NextTurn();
    EXPECT_EQ(Status("need"), 2);
    Until([&] { return !tower.IsUnderConstruction(); }, 10, "the tower");

    // An attempt costs more than the tower gathers in a round: it waits one round for the points, and
    // the wait window says so in the singular.
    Press(tower, "evolve");
    auto& evolve = Classes::Actions::ActionLib()["evolve"];
    auto rounds = Actions::ActionHelper::WaitRounds(evolve.cost, tower.data->ap, tower.data->apMax);
    ASSERT_EQ(rounds, std::optional<int>(1));
    auto* wait = UI().Open("Wait for " + evolve.Name() + "?");
    ASSERT_NE(wait, nullptr);
    std::string need =
        "Action " + evolve.Name() + " need " + std::to_string(evolve.cost - tower.data->ap) + " AP more.";
    EXPECT_NE(wait->panel.Find("image", need + " You can wait 1 round."), nullptr)
        << ::testing::PrintToString(wait->panel.Texts());
    ASSERT_TRUE(wait->panel.Click("Wait 1 round")) << ::testing::PrintToString(wait->panel.Texts());
    // The waiting element's field shows the sand clock.
    ASSERT_FALSE(view.animations.empty());
    EXPECT_EQ(view.animations.back().second, "sandClock");
    Until([&] { return view.winLose.size() == 1; }, 4, "the win");
    EXPECT_TRUE(Me().elements.Contains("earth"));
    // "religion" waits for earth, so it starts and finishes in the pass of the win, after it.
    ExpectWonInOrder({"foundTown", "unit", "building", "hallVillage", "need", "endGameWin", "religion"});
}

void TutorialVictory::EarthToTheSurface() {
    Play("tutorial3");
    EXPECT_EQ(finished, (std::vector<std::string>{"earth"}));
    auto& scout = *S::Unit().At({20, 15, 0});
    auto& worker = *S::Unit().At({19, 15, 0});
    auto& hall = *S::Building().At({20, 15, 0});
    auto& mill = *S::Building().At({21, 16, 0});

    // The library, then the mine and the smithy; the library's points pay the research of the earth.
    WalkTo(scout, {21, 15, 0});
    WalkTo(worker, {19, 14, 0});
    auto& library = Build(worker, "library");
    NextTurn();
    EXPECT_EQ(Status("library"), 2);
    Me().research.BeginNewResearch({"earth"});
    WalkTo(worker, {21, 14, 0});
    Build(worker, "mine");
    WalkTo(worker, {19, 16, 0});
    Build(worker, "smithy");
    NextTurn();
    EXPECT_EQ(Status("smithy"), 2);
    Until([&] { return Status("iron") == 2; }, 20, "the first iron");
    Until([&] { return Me().research.IsFinish("masonry"); }, 10, "the research");
    EXPECT_FALSE(library.IsUnderConstruction());

    // The town hall, then bread from the mill.
    Upgrade(hall, "hallTown");
    NextTurn();
    EXPECT_EQ(Status("hallTown"), 2);
    Press(mill, "craft");
    auto* craft = UI().OpenSplit("Craft");
    ASSERT_NE(craft, nullptr);
    std::string bread = Libraries::T("breadCraft");
    bool ordered = false;
    for (auto& e : craft->entries)
        if (e.title == bread) {
            UI::RecordingPanelBuilder panel;
            e.detail(panel);
            ordered = panel.Click(bread);
        }
    ASSERT_TRUE(ordered);
    craft->Close();
    Until([&] { return Status("bread") == 2; }, 10, "the first bread");

    // A settler, stairs up to the surface and the new town by the swamp.
    auto& townHall = *S::Building().At({20, 15, 0});
    Until([&] { return !townHall.IsUnderConstruction(); }, 12, "the town hall");
    auto& settler = Train(townHall, "settler");
    WalkTo(worker, {17, 13, 0});
    auto& stairs = Build(worker, "staircase");
    Until([&] { return !settler.IsUnderConstruction(); }, 6, "the settler");
    NextTurn();
    EXPECT_EQ(Status("settler"), 2);
    Until([&] { return !stairs.IsUnderConstruction(); }, 10, "the staircase");
    WalkTo(worker, {18, 13, 0});
    WalkTo(settler, {17, 13, 0});
    NextTurn();  // the climb takes a full round's points
    Press(stairs, "moveLevel");
    ASSERT_EQ(settler.Pos(), KVector(17, 13, 1)) << UI().LastMessage();
    WalkTo(settler, {17, 14, 1});
    FoundTown(settler);
    NextTurn();
    EXPECT_EQ(Status("town"), 2);

    for (auto* t : S::Towns().GetByPlayer(1))
        if (t->pos == KVector(17, 14, 1)) surface = t;
    ASSERT_NE(surface, nullptr);
    auto& newHall = HallOf(surface->id);
    Until([&] { return !newHall.IsUnderConstruction(); }, 3, "the new town hall");
    surfaceWorker = &Train(newHall, "worker");
    Until([&] { return !surfaceWorker->IsUnderConstruction(); }, 3, "the new worker");
}

const std::vector<std::string> kEarthRows = {"earth", "library", "smithy", "iron",    "hallTown",
                                             "bread", "settler", "town",   "nursery", "endGameWin"};

// The nursery card's two roads: the new town's own industry, or resources sent from the old town. Both
// are built where the card says, so they belong to the new town.
TEST_F(TutorialVictory, TheEarthIsWonByAFlowerFromTheNurseryOnTheSwamp) {
    EarthToTheSurface();
    ASSERT_FALSE(HasFatalFailure());
    auto& builder = *surfaceWorker;
    WalkTo(builder, {16, 14, 1});
    auto& quarry = Build(builder, "quarry");
    EXPECT_EQ(quarry.data->townId, surface->id);
    WalkTo(builder, {16, 12, 1});
    WalkTo(builder, {17, 11, 1});
    auto& nursery = Build(builder, "nursery");
    EXPECT_EQ(nursery.data->townId, surface->id);
    NextTurn();
    EXPECT_EQ(Status("nursery"), 2);
    Until([&] { return view.winLose.size() == 1; }, 15, "the win");
    ExpectWonInOrder(kEarthRows);
}

TEST_F(TutorialVictory, TheEarthsNurseryIsPaidByStoneSentFromTheOldTown) {
    EarthToTheSurface();
    ASSERT_FALSE(HasFatalFailure());
    auto& builder = *surfaceWorker;
    WalkTo(builder, {16, 14, 1});
    WalkTo(builder, {16, 11, 1});
    auto& nursery = Build(builder, "nursery");
    EXPECT_EQ(nursery.data->townId, surface->id);
    NextTurns(3);
    ASSERT_TRUE(nursery.IsUnderConstruction()) << "the new town has no stone of its own";

    // The upgraded hall of the old town sends stone up to the new one.
    Press(*S::Building().At({20, 15, 0}), "sendRes");
    auto* send = UI().Open(Libraries::T("sendResTo", surface->name));
    ASSERT_NE(send, nullptr) << UI().LastMessage();
    std::string stones = Game::Lib::Res()["stone"].Name();
    auto* choice = send->panel.Find("dropdown", "");
    ASSERT_NE(choice, nullptr);
    int stone = -1;
    for (size_t i = 0; i < choice->titles.size(); ++i)
        if (choice->titles[i].find(Libraries::T("stonePlural")) != std::string::npos) stone = static_cast<int>(i);
    ASSERT_GE(stone, 0) << "the old town has no stone to send: " << ::testing::PrintToString(choice->titles)
                        << S::Town(0).GetRes("stone");
    choice->slide(stone);
    // The buttons send 1, 10, 100 and 1000.
    std::vector<UI::RecordingPanelBuilder::Line*> buttons;
    for (auto& l : send->panel.lines)
        if (l.kind == "button" && l.action) buttons.push_back(&l);
    ASSERT_GE(buttons.size(), 2u);
    int before = surface->GetRes("stone");
    buttons[1]->action();
    EXPECT_EQ(surface->GetRes("stone"), before + 10);
    Until([&] { return !nursery.IsUnderConstruction(); }, 6, "the nursery");
    Until([&] { return view.winLose.size() == 1; }, 4, "the win");
    ExpectWonInOrder(kEarthRows);
}

TEST_F(TutorialVictory, PantheonIsWonByTheTowerOfTheFirstTown) {
    Play("pantheon");
    EXPECT_EQ(Status("endGameWin"), 1);
    // The nation's own first unit founds the town; a worker of it builds the tower.
    auto units = S::Unit().GetByPlayer(1);
    ASSERT_EQ(units.size(), 1u);
    auto& first = *units[0];
    FoundTown(first);
    NextTurn();
    int town = S::Towns().GetByPlayer(1).at(0)->id;
    auto& hall = HallOf(town);
    WalkTo(first, FreeNear(first.Pos(), first.DataUnit().movement));
    Until([&] { return !hall.IsUnderConstruction(); }, 3, "the town hall");
    auto& worker = Train(hall, "worker");
    Until([&] { return !worker.IsUnderConstruction(); }, 3, "the worker");
    WalkTo(worker, FreeNear(worker.Pos(), "walk"));
    Build(worker, "tower");
    EXPECT_TRUE(view.winLose.empty());
    NextTurn();
    EXPECT_EQ(view.winLose, std::vector<bool>{true});
    EXPECT_EQ(Status("endGameWin"), 2);
}
