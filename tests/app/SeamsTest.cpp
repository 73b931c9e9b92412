// Every seam, used while nothing is installed, raises the one error that names it: a missing
// installation is a start-up fault that says where it is, never a silent stand-in.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Seam.h"
#include "engine/Services.h"
#include "library/ActionHolder.h"
#include "library/BaseNameGenerator.h"
#include "library/ExceptionHelper.h"
#include "library/GameContext.h"
#include "library/KVector.h"
#include "library/L.h"
#include "library/LClass.h"
#include "library/LSys.h"
#include "library/ReadContext.h"
#include "library/RecordPages.h"
#include "library/ReqHolder.h"
#include "library/animations/AnimationStage.h"
#include "library/improvements/ImprovementField.h"
#include "library/terrain/MovementLookup.h"
#include "library/terrain/TerrainField.h"
#include "map/AnimationObject.h"
#include "map/GameMapDataLevel.h"
#include "map/MapContext.h"
#include "rules/RulesScreen.h"
#include "rules/actions/PlayerActions.h"
#include "rules/reqs/ReqUpdate.h"
#include "scenarios/Campaign.h"
#include "ui/info/MapElementInfoWindow.h"
#include "ui/start/SceneReady.h"
#include "world/ActionWindows.h"
#include "world/ElementWindows.h"
#include "world/GameMgmt.h"
#include "world/GameView.h"
#include "world/LoadSave.h"
#include "world/ModifierHook.h"
#include "world/Player.h"
#include "world/UnitMgmt.h"

namespace {

// One row of the table: the exact name the error must carry, and a call that reaches that seam.
struct SeamUse {
    std::string seam;
    std::function<void()> use;
    bool harmless = true;  // using it in the composed test process changes nothing
};

// Each use has to hit its own seam before any other, because with nothing installed the first one
// reached throws and its name is compared with the row's. Many arguments are mere fillers, such as
// null, an empty name or a fresh object. A new seam is covered only once it has a row here.
std::vector<SeamUse> Uses() {
    return {
        {"Libraries::LClass::FillTables", [] { Libraries::LClass::Init(); }, false},
        {"Libraries::LSys::RegisterMgmts", [] { Libraries::LSys().Register(); }, false},
        {"Libraries::L::AddModifiers", [] { Libraries::L().Register(); }, false},
        {"reqs::Rules", [] { reqs::Check(reqs::ReqHolder{}, nullptr, false); }, false},
        {"Actions::ActionRunner", [] { Actions::ActionRunner::Get(); }},
        {"Actions::ActionRunner::Standard", [] { Actions::ActionRunner::Standard(); }},
        {"Libraries::Pages", [] { Libraries::Pages(); }},
        {"Libraries::Terrains::Field", [] { Libraries::Terrains::Field(); }},
        {"Libraries::Improvements::Field", [] { Libraries::Improvements::Field(); }},
        {"Libraries::Animations::Stage", [] { Libraries::Animations::Stage(); }},
        {"Game::ElementWindows", [] { Game::ElementWindows::Get(); }},
        {"Actions::RulesScreen", [] { Actions::RulesScreen::Get(); }},
        {"Scenarios::CampaignMgmt::Windows", [] { Scenarios::CampaignMgmt().ShowCampaigns(); }, false},
        {"reqs::ReqUpdate::Announced", [] { reqs::ReqUpdate().Check(nullptr, ""); }, false},
        {"Game::ModifierHook", [] { Game::ModifierHook::CalcModi(nullptr, "moveCost", 1, {}); }},
        {"Libraries::GameContext", [] { Libraries::GameContext::Get(); }},
        {"Maps::MapContext::World", [] { Maps::MapContext::World(); }},
        {"Game::GameView", [] { Game::GameView::Get(); }},
        {"Actions::ActionWindows", [] { Actions::ActionWindows::Get(); }},
        {"Units::UnitAnimator::OnChange",
         [] {
             // Calls the seam directly, since the animator's own Changed asks Installed first and
             // stays silent when nothing is there.
             Units::UnitAnimator animator;
             Units::UnitAnimator::OnChange()(animator);
         },
         false},
        {"Classes::Actions::ActionGameButton::Call",
         [] {
             // A default player and an empty name will do, because a seam without an installation
             // throws before it passes them on.
             Players::Player player;
             Classes::Actions::ActionGameButton::Call()(player, "");
         },
         false},
        {"UI::InfoWindow::DebugEntry",
         [] {
             // The unit has a uid but never went through Init, which is enough as long as the seam
             // throws first. With an installation the callee would receive this bare unit, and the
             // row is marked false.
             Units::UnitInfo unit(1);
             UI::InfoWindow::DebugEntry()(unit);
         },
         false},
        {"qe::Services::Screen", [] { qe::Services::ScreenWidth(); }},
        {"Game::GameMgmt::SceneLoader", [] { Game::GameMgmt::Init(); }, false},
        {"Game::GameMgmt::ScenarioMap", [] { Game::GameMgmt::ScenarioMap()("tutorial1"); }, false},
        {"UI::SceneReady", [] { UI::SceneReady()(1); }},
        {"UI::SceneFailed", [] { UI::SceneFailed()(1, "why"); }},
        {"Tools::ExceptionHelper::Window", [] { Tools::ExceptionHelper::Window()(Tools::ErrorReport{}); }, false},
        {"Maps::AnimationObject::OnChange",
         [] {
             // Uses the public call instead of the seam, so the row also shows that Show reaches
             // OnChange.
             Maps::AnimationObject animation;
             animation.Show(0);
         }},
        {"Maps::GameMapDataLevel::RemoveTile",
         [] {
             // Two layers: the top tile simply goes, with no terrain to look up.
             Maps::GameMapDataLevel level;
             for (int l = 0; l < 2; ++l) {
                 level.terrains.emplace_back(1, 1, 3);
                 level.winterTerrains.emplace_back(1, 1, 3);
             }
             // ResGenAdd is given field 0,0 below, so the deposit grid has to hold at least that
             // one field.
             level.resGenerate = Maps::Grid<std::optional<Maps::Deposits>>(1, 1);
             level.ResGenAdd(0, 0, "gold", 0);
         }},
        {"Libraries::Terrains::MovementTypes", [] { Libraries::Terrains::Movements(); }},
        {"Tools::KVector::Bounds", [] { Tools::KVector(0, 0, 0).Valid(); }},
        {"qe::Files::FailBeforeRename", [] { qe::Files::FailBeforeRename()("unwritten"); }},
        {"LoadSave::LoadSaveMgmt::WriteStep", [] { LoadSave::LoadSaveMgmt::WriteStep()("write 0game.qk"); }},
        {"Names::BaseNameGenerator::DrawProbe",
         [] {
             // A single word leaves the draw only one possible result, while the probe is still
             // reached.
             const std::string_view words[] = {"Ada"};
             Names::BaseNameGenerator::getRndA(words);
         }},
        {"Libraries::CellWatcher", [] { Libraries::CellWatcher()(Libraries::ReadCellView{}); }},
    };
}

// Accepts only a SeamMissing whose name equals the row's and whose text contains it. A use that
// returns normally and one that raises another error are both recorded as failures without leaving
// the loop, so one run can report several rows.
TEST(Seams, EachUsedBeforeItIsInstalledRaisesTheOneErrorNamingIt) {
    // Has to be a named object that lives through the loop, since the installations come back when
    // it is destroyed.
    qe::NoSeams none;
    for (const SeamUse& u : Uses()) {
        try {
            u.use();
            ADD_FAILURE() << u.seam << " did not refuse";
        } catch (const qe::SeamMissing& e) {
            // This handler stands before the one for std::exception, which would otherwise take a
            // derived SeamMissing and report it as another error.
            EXPECT_EQ(e.Seam(), u.seam);
            EXPECT_NE(std::string(e.what()).find(u.seam), std::string::npos) << e.what();
        } catch (const std::exception& e) {
            ADD_FAILURE() << u.seam << " raised another error: " << e.what();
        }
    }
}

// Needs the installations made by the tests' main. The nested blocks are the test itself: each
// scope must give back on leaving what it found on entering, first the emptied seam inside, then
// the double around it.
TEST(Seams, AScopedInstallationPutsBackWhatWasThereAndTheComposedGameUsesEverySeam) {
    // Composed by the tests' main: every seam of the table answers.
    for (const SeamUse& u : Uses()) {
        // Rows marked false could change the shared test process, so they are used only in the
        // test above, where the missing installation stops them.
        if (u.harmless) {
            EXPECT_NO_THROW(u.use()) << u.seam;
        }
    }
    bool announced = false;
    {
        // The lambda sets the flag and returns true in one expression, so the answer of Check and
        // the flag together show that the double was asked.
        qe::ScopedSeam double_(reqs::ReqUpdate::Announced(), [&] { return announced = true; });
        EXPECT_TRUE(reqs::ReqUpdate().Check(nullptr, ""));
        {
            // Empties the seam even while the double sits in it; the check after this block shows
            // that an installation is back.
            qe::NoSeams none;
            EXPECT_FALSE(reqs::ReqUpdate::Announced().Installed());
        }
        EXPECT_TRUE(reqs::ReqUpdate::Announced().Installed());
    }
    // Read after the double is gone, which works because the flag lives outside its block and was
    // captured by reference.
    EXPECT_TRUE(announced);
    EXPECT_TRUE(reqs::ReqUpdate::Announced().Installed()) << "the composed check is back";
}

}  // namespace
