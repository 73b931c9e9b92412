// What the game asks of its view, found on the real game scene: field animations on the map and gone
// after their pictures, each player's overlay at that player's turn, the win and loss windows and their
// buttons, a start that fails, and a save that can not be loaded from the title menu.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <optional>

#include "engine/App.h"
#include "engine/Paths.h"
#include "engine/Render.h"
#include "library/BuildingUnitRecords.h"
#include "library/L.h"
#include "library/LClass.h"
#include "library/LoadingScreen.h"
#include "library/NationRecords.h"
#include "library/animations/KAnimation.h"
#include "map/GameMap.h"
#include "map/MapContext.h"
#include "map/MapWorld.h"
#include "map/TileMapConfig.h"
#include "ui/EndlessFixture.h"
#include "ui/UiFixture.h"
#include "ui/screens/loadsave/LoadSaveWindows.h"
#include "ui/start/StartGame.h"
#include "world/BuildingMgmt.h"
#include "world/GameView.h"
#include "world/LoadSave.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"

namespace {

using Game::S;

// IsRunning comes first, so the game is not asked whether it is busy while none runs.
bool TurnDone() { return S::IsRunning() && !S::Game().Busy(); }

// Ends the acting player's turn and comes back once the next one can act, clicking the hand-over
// cover away if it shows. A failed ASSERT in here leaves EndTurn alone; the calling test goes on.
void EndTurn(qmtest::HeadlessApp& app) {
    S::Game().NextPlayer();
    // Hot seat: the next player takes the screen with a click.
    qe::ui::UiDriver driver(&app.Backend());
    // Looks for a text that begins with the fixed part of the caption, so the rest of it does not
    // matter. Gives null when no cover is up, which lets the wait below use it as a condition.
    auto cover = [&driver]() -> qe::SceneObject* {
        for (auto& t : driver.Texts())
            if (t.rfind("Start turn for ", 0) == 0) return driver.Find(t);
        return nullptr;
    };
    // Waits for either outcome, because a covered turn does not go on before the click. The result
    // is not looked at: the ASSERT after the click decides whether the turn came through.
    app.RunUntil([&] { return TurnDone() || cover(); }, 3000);
    if (auto* c = cover()) driver.Click(*c);
    ASSERT_TRUE(app.RunUntil(TurnDone, 3000));
    app.Frames(2);
}

// The field animations on screen: the pictures shown under each level's "Units".
std::vector<std::string> AnimationPictures() {
    // A renderer that has no sprite adds an empty name instead of being left out, so the size of
    // the list is the number of animations present.
    std::vector<std::string> out;
    for (auto* r : qe::App::Get().Root().GetComponentsInChildren<qe::SpriteRenderer>(false))
        if (r->Object().Name() == "Animation") out.push_back(r->sprite ? r->sprite->name : "");
    return out;
}

// The class tables without the script of the first tutorial, as a broken mod would leave them.
qe::Seam<void(Libraries::LClass&)>::Value fullTables;
// Runs the complete filler and then takes one script out again. It reaches that filler through
// fullTables, which therefore has to be set before this function is put in its place.
void TablesWithoutTutorial(Libraries::LClass& c) {
    fullTables(c);
    c.scenarioRuns.Erase("tutorial1");
}

// Counts over everything the app has recorded so far; a test that wants the sounds of one step
// calls ClearPlayed before it. Each comparison adds 0 or 1.
int Count(qmtest::HeadlessApp& app, qe::PlayedSound::Source source, const std::string& path) {
    int n = 0;
    for (auto& s : app.Sounds()) n += s.source == source && s.path == path;
    return n;
}

// Starts each test in a running endless game. The app is declared before the driver because
// members are built in that order and the driver needs the app's backend. When the ASSERT in SetUp
// fails, the test body is not run.
class GameViewScreen : public ::testing::Test {
  protected:
    GameViewScreen() : app(uitest::Endless(false)), driver(&app.Backend()) {}
    void SetUp() override { ASSERT_TRUE(uitest::RunToGame(app)); }
    qmtest::HeadlessApp app;
    qe::ui::UiDriver driver;
};

}  // namespace

TEST_F(GameViewScreen, EveryFieldAnimationPlaysItsPicturesOnceWithOneSoundAndIsGoneAfterTheLast) {
    auto& lib = Libraries::Animations::AnimationLib();
    // With an empty library the loop below would pass without testing anything.
    ASSERT_FALSE(lib.Keys().empty());
    Tools::KVector field = S::Unit().GetByPlayer(S::ActPlayerID()).at(0)->Pos();
    for (auto& id : lib.Keys()) {
        auto& rec = lib[id];
        // Forgets the sounds of the animation before, so that the count of 1 further down belongs
        // to this one.
        app.Backend().ClearPlayed();
        Game::GameView::Get().FieldAnimation(field, id);
        const auto* pictures = rec.Sprites();
        ASSERT_NE(pictures, nullptr) << id;
        ASSERT_FALSE(pictures->empty()) << id << ": no picture of " << rec.Icon;
        // Every picture in turn, each for `speed` frames.
        std::vector<std::string> seen;
        // Counts the frames on which the animation was still there: the loop breaks before
        // counting the first empty one. The limit of 400 ends the loop for an animation that does
        // not go away.
        int frames = 0;
        for (; frames < 400; ++frames) {
            auto now = AnimationPictures();
            if (now.empty()) break;
            ASSERT_EQ(now.size(), 1u) << id;
            // A picture is noted when it differs from the last one noted, so one held over several
            // frames counts once.
            if (!now[0].empty() && (seen.empty() || seen.back() != now[0])) seen.push_back(now[0]);
            app.Frames(1);
        }
        EXPECT_EQ(seen.size(), pictures->size()) << id;
        // A speed below 1 counts as one frame for each picture. With speed 3 and 4 pictures, 12
        // frames are expected, and 11 to 13 pass.
        int speed = std::max(rec.speed, 1);
        EXPECT_NEAR(frames, speed * static_cast<int>(pictures->size()), 1) << id;
        if (!rec.sound.empty()) {
            EXPECT_EQ(Count(app, qe::PlayedSound::Source::Effects, "Sound/" + rec.sound), 1) << id;
        }
    }
    // An id the library lacks costs the picture only.
    app.ClearLog();
    // The log was cleared just before, so the error naming this id must come from this call.
    Game::GameView::Get().FieldAnimation(field, "nothing");
    app.Frames(1);
    EXPECT_TRUE(AnimationPictures().empty());
    EXPECT_TRUE(app.Logged("nothing", qe::LogLevel::Error));
}

TEST_F(GameViewScreen, FieldAnimationsRunningTogetherEachPlayAllTheirPicturesAndGo) {
    auto& lib = Libraries::Animations::AnimationLib();
    const std::string id = lib.Keys().front();
    const auto* pictures = lib[id].Sprites();
    // A single picture could not show that the animations advance side by side.
    ASSERT_TRUE(pictures && pictures->size() > 1) << id;
    Tools::KVector field = S::Unit().GetByPlayer(S::ActPlayerID()).at(0)->Pos();
    // Goes right if the field two columns on is valid, otherwise left. From column 5 the three
    // animations stand on 5, 6 and 7, or on 5, 4 and 3.
    const int dir = field.Diff(2, 0, 0).Valid() ? 1 : -1;
    // Three on neighbouring fields, started two frames apart, so they end one after another.
    std::map<float, std::vector<std::string>> seen;  // by field column
    // Notes the pictures for each animation separately. The three fields differ in their column
    // alone, so the x position tells the animations apart, and a repeated picture is noted once.
    auto look = [&] {
        for (auto* r : qe::App::Get().Root().GetComponentsInChildren<qe::SpriteRenderer>(false)) {
            if (r->Object().Name() != "Animation" || !r->sprite) continue;
            auto& list = seen[r->Object().transform.position.x];
            if (list.empty() || list.back() != r->sprite->name) list.push_back(r->sprite->name);
        }
    };
    // Looks before and after the first frame of each start, so a picture shown for a single frame
    // is not missed. The starts fall on frames 0, 2 and 4.
    for (int k = 0; k < 3; ++k) {
        Game::GameView::Get().FieldAnimation(field.Diff(dir * k, 0, 0), id);
        look();
        app.Frames(1);
        look();
        app.Frames(1);
    }
    for (int f = 0; f < 400 && !AnimationPictures().empty(); ++f) {
        look();
        ASSERT_LE(AnimationPictures().size(), 3u);
        app.Frames(1);
    }
    EXPECT_TRUE(AnimationPictures().empty());
    ASSERT_EQ(seen.size(), 3u);
    for (auto& [x, list] : seen) EXPECT_EQ(list.size(), pictures->size()) << "the animation at " << x;
}

TEST_F(GameViewScreen, EachPlayersOverlayIsDrawnAtItsTurnWithItsOwnSight) {
    // The first player has a finished town hall, so its frontier has something to draw.
    int first = S::ActPlayerID();
    Tools::KVector at = S::Unit().GetByPlayer(first).at(0)->Pos();
    int town = S::Towns().Create("Adaburg", first, at, true);
    for (auto* b : S::Building().GetByTown(town)) b->FinishConstruct();
    // Set as a feature of the player and not on the map: it has to be the turn start that brings
    // the overlay to the screen.
    S::Player(first).SetFeature("overlay", "frontier");
    // Two turn ends are needed: the first makes the second player act, so that its id can be read,
    // and the next one starts the first player's turn anew with its frontier overlay.
    EndTurn(app);
    int second = S::ActPlayerID();
    ASSERT_NE(second, first);
    S::Player(second).SetFeature("overlay", "owner");
    EndTurn(app);
    ASSERT_EQ(S::ActPlayerID(), first);

    // Gathers the fields of the active level on which the overlay layer draws something. The layer
    // has two by two cells for each field: field (3, 5) covers the cells (6, 10), (7, 10), (6, 11)
    // and (7, 11). One filled cell is enough.
    auto drawn = [] {
        std::vector<Tools::KVector> out;
        auto* map = Maps::MapContext::Map();
        int level = map->view.ActiveLevel();
        auto& layer = map->Level(level).overlay->Layer();
        for (int x = 0; x < Maps::MapContext::Width(); ++x)
            for (int y = 0; y < Maps::MapContext::Height(); ++y) {
                bool any = false;
                for (int q = 0; q < 4; ++q) any |= layer.GetCell(2 * x + q % 2, 2 * y + q / 2) != nullptr;
                if (any) out.push_back({x, y, level});
            }
        return out;
    };
    // Judges by the sight of whoever acts at the moment of the call, so it has to run within the
    // turn whose overlay was collected. An empty list passes, which is why the frontier's size is
    // checked first.
    auto allVisible = [](const std::vector<Tools::KVector>& fields) {
        for (auto& f : fields)
            if (!Maps::MapContext::World().Visible(S::ActPlayerID(), f)) return false;
        return true;
    };
    EXPECT_EQ(Maps::MapContext::Map()->shownOverlay, "frontier");
    auto frontier = drawn();
    EXPECT_GT(frontier.size(), 1u);
    EXPECT_TRUE(allVisible(frontier));

    // Now the second player acts, and the same two helpers read its overlay and its sight.
    EndTurn(app);
    EXPECT_EQ(Maps::MapContext::Map()->shownOverlay, "owner");
    auto owner = drawn();
    // Flags on building fields only, and only those the second player has seen.
    EXPECT_LT(owner.size(), frontier.size());
    EXPECT_TRUE(allVisible(owner));
    for (auto& f : owner) EXPECT_NE(S::Building().At(f), nullptr) << f.ToString();
}

TEST_F(GameViewScreen, TheWinWindowEndsOrGoesOnAndTheLossWindowEnds) {
    int me = S::ActPlayerID();
    // Ends turns until the same player acts again. The check comes after the turn end because that
    // player is already acting at the call; with two players it makes two turn ends.
    auto turnBack = [&] {
        do EndTurn(app);
        while (S::ActPlayerID() != me);
        app.Frames(2);
    };
    // The status is written directly, without playing to a victory; the window is then expected
    // when this player's next turn starts.
    S::Player(me).status = "win";
    turnBack();
    EXPECT_EQ(uitest::OpenWindows().back(), "You won");
    EXPECT_TRUE(driver.Find("End Game"));
    EXPECT_EQ(Count(app, qe::PlayedSound::Source::Music, "Music/win"), 1);
    ASSERT_TRUE(driver.Click("Play a little more"));
    app.Frames(2);
    // Other windows may be open at a turn start, so the list need not be empty as long as the win
    // is not on top. The first half also keeps back() away from an empty list.
    EXPECT_TRUE(uitest::OpenWindows().empty() || uitest::OpenWindows().back() != "You won");
    // Scene 2 is the game and scene 0 the title, so going on must not have left the game.
    EXPECT_EQ(qe::App::Get().SceneIndex(), 2);
    // Going on after the win is a normal turn start.
    while (UI::WindowsMgmt::self && UI::WindowsMgmt::self->CloseNewest()) app.Frames(1);
    turnBack();
    EXPECT_FALSE(driver.Find("You won"));
    // The sounds are not cleared between the two turns, so a count still at 1 means that the music
    // did not start a second time.
    EXPECT_EQ(Count(app, qe::PlayedSound::Source::Music, "Music/win"), 1);

    S::Player(me).status = "lose";
    turnBack();
    EXPECT_EQ(uitest::OpenWindows().back(), "You lose");
    // Unlike the win, a loss offers no way to go on; its button leads to the title.
    EXPECT_FALSE(driver.Find("Play a little more"));
    EXPECT_EQ(Count(app, qe::PlayedSound::Source::Music, "Music/lose"), 1);
    ASSERT_TRUE(driver.Click("End Game"));
    ASSERT_TRUE(app.RunUntil([] { return qe::App::Get().SceneIndex() == 0; }, 50));
}

TEST_F(GameViewScreen, EachNationChoiceShowsTheElementsPageWithItsFreeUnit) {
    auto& p = *S::ActPlayer();
    // Past the nation's own elements the player chooses.
    p.elements.points = 99;
    // Starts rounds on the player's elements directly, without ending a turn, and stops at the
    // first window. Twelve tries bound the loop; if no window came, the comparison of titles after
    // it fails.
    for (int i = 0; i < 12 && uitest::OpenWindows().empty(); ++i) {
        p.elements.StartRound();
        app.Frames(1);
    }
    ASSERT_EQ(uitest::OpenWindows(), std::vector<std::string>{"Develop your nation"});
    auto& shadow = (*Libraries::L::b->elements)["shadow"];
    // The element must still be undeveloped, or clicking it would not be a new choice.
    ASSERT_FALSE(p.elements.Contains("shadow"));
    ASSERT_TRUE(driver.Click(shadow.Name()));
    app.Frames(2);
    EXPECT_TRUE(driver.Find("Free unit on development"));
    EXPECT_TRUE(driver.Find((*Libraries::L::b->units)["shadow"].Name()));
}

TEST(GameViewStart, AStartThatFailsShowsOneWindowWithItsCauseAndLeadsBackToTheTitle) {
    struct Case {
        Game::StartConfig config;
        std::string cause;
    };
    Game::StartConfig noScript;
    noScript.Set("type", "scenario");
    noScript.Set("scenario", "tutorial1");
    noScript.Set("name", "tutorial1");
    // Copies the tutorial's configuration and changes the scenario key alone. The name stays
    // "tutorial1", so a window that says "noSuchScenario" must have it from the scenario key.
    Game::StartConfig unknown = noScript;
    unknown.Set("scenario", "noSuchScenario");
    for (auto& c : std::vector<Case>{{Game::TwoPlayerEndless("nowhere", "Endless game"), "nowhere"},
                                     {unknown, "noSuchScenario"},
                                     {noScript, "tutorial1 is missing"}}) {
        qmtest::HeadlessApp app(qmtest::GameScenes(2));
        Game::GameMgmt::startConfig = c.config;
        // The current filler has to be read before the seam below replaces it. Read afterwards,
        // fullTables would hold TablesWithoutTutorial, which would then call itself without end.
        fullTables = Libraries::LClass::FillTables().Current();
        // True for the last case alone: the unknown scenario has another value under the key. The
        // pointer is tested first because a configuration may lack the key.
        bool broken = c.config.Find("scenario") && *c.config.Find("scenario") == "tutorial1";
        // The other cases put the same filler back in, so one declaration serves all three. It
        // lasts until the end of the pass and so covers the whole start.
        qe::ScopedSeam tables(Libraries::LClass::FillTables(), broken ? TablesWithoutTutorial : fullTables);
        qe::ui::UiDriver driver(&app.Backend());
        ASSERT_TRUE(app.RunUntil([] { return !uitest::OpenWindows().empty(); }, 3000)) << c.cause;
        // Gives a second window time to appear before the count of one is checked.
        app.Frames(3);
        EXPECT_EQ(uitest::OpenWindows().size(), 1u) << c.cause;
        bool named = false;
        // The cause may stand anywhere in a longer text, so it is searched for and not compared as
        // a whole.
        for (auto& t : driver.Texts()) named |= t.find(c.cause) != std::string::npos;
        EXPECT_TRUE(named) << c.cause;
        // These two captions must be absent: a failed start is to be told in its own window, with
        // the way to the title as its button.
        EXPECT_FALSE(driver.Find("Exception Handler")) << c.cause;
        EXPECT_FALSE(driver.Find("Reset round")) << c.cause;
        ASSERT_TRUE(driver.Click("to main menu")) << c.cause;
        EXPECT_TRUE(app.RunUntil([] { return qe::App::Get().SceneIndex() == 0; }, 50)) << c.cause;
    }
}

TEST(GameViewTitle, ASaveThatCanNotBeLoadedSaysWhyOnTheTitleScreen) {
    // Damages one of the slot's two files in each pass, since the message differs with the file
    // that is broken.
    for (const char* file : {"1info.qk", "1game.qk"}) {
        qmtest::HeadlessApp app(uitest::Endless(false));
        qe::ui::UiDriver driver(&app.Backend());
        ASSERT_TRUE(uitest::RunToGame(app));
        LoadSave::LoadSaveMgmt::UpdateSave("1", "Damaged");
        qe::App::Get().LoadScene(0);
        ASSERT_TRUE(app.RunUntil(
            [] {
                auto* s = qe::App::Get().FindComponent<UI::StartGame>();
                return s && s->Ready();
            },
            3000));
        while (UI::WindowsMgmt::self && UI::WindowsMgmt::self->CloseNewest()) app.Frames(1);
        LoadSave::LoadWindow::Show();
        app.Frames(2);
        // The entry may be selected already, and then the load button carries its title; otherwise
        // it is chosen first.
        if (!driver.Find("Load Damaged")) {
            ASSERT_TRUE(driver.Click("Damaged"));
        }
        app.Frames(1);
        // Damaged after it was listed.
        { std::ofstream(qe::Paths::SaveDir() / file, std::ios::trunc) << "not json at all {"; }
        // The stream above was a temporary, closed at the end of its statement, so the broken
        // content is on disk before this click.
        ASSERT_TRUE(driver.Click("Load Damaged")) << file;
        app.Frames(3);
        EXPECT_EQ(qe::App::Get().SceneIndex(), 0) << file;
        // Named as the list names it; by its slot where the info file itself is damaged.
        EXPECT_TRUE(driver.Find("Can not load the save Damaged")) << file;
        // The title comes from the info file. With that file broken the slot "1" has to stand in
        // for it; with the game file broken "Damaged" can still be read.
        std::string named =
            std::string(file) == "1info.qk" ? "The save 1 can not be loaded" : "The save Damaged can not be loaded";
        bool reason = false;
        // One and the same text must hold the sentence and be without a slash, so that no file
        // path reaches the player.
        for (auto& t : driver.Texts()) reason |= t.find(named) != std::string::npos && t.find('/') == std::string::npos;
        EXPECT_TRUE(reason) << file;
        // The title menu stays usable.
        while (UI::WindowsMgmt::self && UI::WindowsMgmt::self->CloseNewest()) app.Frames(1);
        EXPECT_TRUE(driver.Click("Endless game")) << file;
    }
}

// Every road into the game scene: the loading screen covers it from the first frame until the first
// turn has started, and the map build reports on it.
TEST(GameViewStart, EveryRoadIntoTheGameShowsTheLoadingScreenWithTheMapLinesUntilTheFirstTurn) {
    // One way into the game, with the line its map build must report: a new map is created, a
    // saved one is loaded.
    struct Case {
        std::string road;
        std::string mapLine;  // a second line of the map build
    };
    for (auto& c : std::vector<Case>{
             {"endless", "Create Map data"}, {"scenario", "Create Map data"}, {"load", "Loading Map data"}}) {
        // Optional, because the roads build their app from different scenes and need different
        // steps before the frames are watched.
        std::optional<qmtest::HeadlessApp> app;
        if (c.road == "load") {
            // Loaded from a running game, as the load window does it.
            app.emplace(uitest::Endless(false));
            ASSERT_TRUE(uitest::RunToGame(*app));
            LoadSave::LoadSaveMgmt::UpdateSave("2", "road");
            ASSERT_TRUE(LoadSave::LoadSaveMgmt::LoadSave("2"));
            // Waits until the old game scene has been left. It is still ready, so the loop below
            // would otherwise take it for the new one and stop on its first frame.
            ASSERT_TRUE(app->RunUntil([] { return qe::App::Get().SceneIndex() != 2; }, 10));
        } else {
            Game::StartConfig cfg = Game::TwoPlayerEndless("island", "Endless game");
            if (c.road == "scenario") {
                // Empties the configuration first, so no key of the endless set-up is left in the
                // scenario's.
                cfg = {};
                cfg.Set("type", "scenario");
                cfg.Set("scenario", "tutorial1");
                cfg.Set("name", "tutorial1");
            }
            app.emplace(qmtest::GameScenes(2));
            Game::GameMgmt::startConfig = cfg;
        }
        std::vector<std::string> lines;
        bool coveredAll = true;
        int frames = 0;
        // Steps one frame at a time and looks after each. Frames without a game scene are passed
        // over; from the first one with a scene until it is ready, the loading screen has to be
        // visible. A line is noted when it differs from the last one noted.
        for (; frames < 5000; ++frames) {
            app->Frames(1);
            auto* scene = UI::GameScene::Get();
            if (!scene) continue;
            if (scene->Ready()) break;
            coveredAll &= scene->loading && scene->loading->Visible();
            if (scene->loading && (lines.empty() || lines.back() != scene->loading->SubLine()))
                lines.push_back(scene->loading->SubLine());
        }
        // The loop also ends at its limit of 5000 frames, so reaching this line does not yet mean
        // that the game is ready.
        ASSERT_TRUE(UI::GameScene::Get() && UI::GameScene::Get()->Ready()) << c.road;
        EXPECT_TRUE(coveredAll) << c.road;
        EXPECT_FALSE(UI::GameScene::Get()->loading->Visible()) << c.road;
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.mapLine), lines.end()) << c.road;
        // Looks for "Loading " followed by a digit. "Loading Map data" does not count, since its
        // character at index 8 is an M. The size is tested before that character is read, and the
        // cast is needed because isdigit is undefined for negative values.
        bool layerLines = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
            return l.rfind("Loading ", 0) == 0 && l.size() > 8 && std::isdigit(static_cast<unsigned char>(l[8]));
        });
        EXPECT_TRUE(layerLines) << c.road;
        EXPECT_TRUE(S::ActPlayer() != nullptr) << c.road;
    }
}

TEST_F(GameViewScreen, ABuildingUnderConstructionKeepsItsProgressTintAfterALoad) {
    auto* unit = S::Unit().GetByPlayer(S::ActPlayerID()).at(0);
    Tools::KVector at = unit->Pos();
    int tid = S::Towns().Create("Adaburg", S::ActPlayerID(), at, true);
    S::Town(tid).AddRes("wood", 10, Towns::ResType::Gift);
    std::optional<Tools::KVector> housePos;
    // Takes the first neighbour that is on the map and free to build on. The unit's own field is
    // not tried, since the town was just created there.
    for (auto d : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}}) {
        Tools::KVector f = at.Diff(d.first, d.second, 0);
        if (f.Valid() && S::Building().Free(f)) {
            housePos = f;
            break;
        }
    }
    ASSERT_TRUE(housePos);
    ASSERT_TRUE(S::Building().Create(tid, "house", *housePos).IsUnderConstruction());
    app.Frames(2);
    // The house's picture on the map: the building drawn on its field.
    auto tint = [&]() -> std::optional<std::array<float, 4>> {
        // Finds the house by the name of its object and the middle of its field: field (4, 7) is
        // drawn at (4.5, 7.5). Halves are exact in a float, so comparing with == works. No match
        // gives an empty result, which differs from any colour.
        for (auto* r : qe::App::Get().Root().GetComponentsInChildren<qe::SpriteRenderer>(false)) {
            auto& p = r->Object().transform.position;
            if (r->Object().Name() == "Building" && p.x == housePos->x + 0.5f && p.y == housePos->y + 0.5f)
                return std::array<float, 4>{r->color.r, r->color.g, r->color.b, r->color.a};
        }
        return std::nullopt;
    };
    auto before = tint();
    ASSERT_TRUE(before);
    // Half transparent and green while nothing of its build time has passed.
    EXPECT_EQ(*before, (std::array<float, 4>{0, 1, 0, 0.5f}));

    LoadSave::LoadSaveMgmt::UpdateSave("3", "tint");
    ASSERT_TRUE(LoadSave::LoadSaveMgmt::LoadSave("3"));
    // The scene has to change before RunToGame is called, because the old game still counts as
    // running until then.
    ASSERT_TRUE(app.RunUntil([] { return qe::App::Get().SceneIndex() != 2; }, 10));
    ASSERT_TRUE(uitest::RunToGame(app));
    app.Frames(2);
    // Looked up anew by its field: the loaded game has its own buildings, so nothing held from
    // before the load is used here.
    ASSERT_NE(S::Building(*housePos), nullptr);
    ASSERT_TRUE(S::Building(*housePos)->IsUnderConstruction());
    // Both sides are optionals and the first was checked to hold a colour, so a house that is not
    // drawn at all fails here too.
    EXPECT_EQ(tint(), before);
}

namespace {

// A hall whose round reported something keeps its summer picture in the winter round; the map of the
// game loaded from a save of that round draws that picture too, and a hall that showed its winter one
// shows that again.
TEST_F(GameViewScreen, ALoadedGameDrawsTheBuildingPicturesItShowedInWinter) {
    auto* unit = S::Unit().GetByPlayer(S::ActPlayerID()).at(0);
    const Tools::KVector at = unit->Pos();
    S::Towns().Create("Adaburg", S::ActPlayerID(), at, true);
    auto& data = *S::Game().data;
    // Moves the round number on by hand until the season is winter. Load follows each change so
    // that the season belongs to the new number, and 100 tries bound the search.
    for (int r = 0; r < 100 && !S::Round().IsSeason("winter"); ++r) {
        data.round = r;
        S::Round().Load();
    }
    ASSERT_TRUE(S::Round().IsSeason("winter"));
    // Gives the name of the picture drawn in the middle of the hall's field, or an empty string
    // when there is none.
    auto drawn = [&]() -> std::string {
        for (auto* r : qe::App::Get().Root().GetComponentsInChildren<qe::SpriteRenderer>(false)) {
            auto& p = r->Object().transform.position;
            if (r->Object().Name() == "Building" && p.x == at.x + 0.5f && p.y == at.y + 0.5f && r->sprite)
                return r->sprite->name;
        }
        return "";
    };
    // Sets the flag and lets FinishInit choose the picture by it, then gives the scene two frames.
    // The hall is looked up at each call, because after a load a pointer kept from before would
    // belong to the old game.
    auto show = [&](bool winter) {
        auto* hall = S::Building(at);
        ASSERT_NE(hall, nullptr);
        hall->isWinter = winter;
        hall->FinishInit();
        app.Frames(2);
    };
    show(true);
    const std::string winterPicture = drawn();
    show(false);
    const std::string summerPicture = drawn();
    ASSERT_FALSE(summerPicture.empty());
    // If both pictures had the same name, the comparison after the load could not tell a right one
    // from a wrong one.
    ASSERT_NE(summerPicture, winterPicture);

    // Summer comes first, and the winter pass goes on in the game loaded by the summer pass,
    // saving into the same slot again. That works because the round is saved too and stays a
    // winter one.
    for (const std::string& picture : {summerPicture, winterPicture}) {
        SCOPED_TRACE(picture);
        show(picture == winterPicture);
        LoadSave::LoadSaveMgmt::UpdateSave("3", "winter");
        ASSERT_TRUE(LoadSave::LoadSaveMgmt::LoadSave("3"));
        ASSERT_TRUE(app.RunUntil([] { return qe::App::Get().SceneIndex() != 2; }, 10));
        ASSERT_TRUE(uitest::RunToGame(app));
        app.Frames(2);
        ASSERT_TRUE(S::Round().IsSeason("winter"));
        EXPECT_EQ(drawn(), picture);
    }
}

}  // namespace
