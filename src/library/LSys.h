#pragma once
// The system library: maps, map generations, campaigns, scenarios, key bindings, options, icons,
// help texts, languages and translations. Read at every start of the title scene.
#include <memory>

#include "engine/Seam.h"
#include "library/BaseMgmt.h"
#include "library/LBase.h"
#include "library/Option.h"
#include "library/Translation.h"
#include "library/maps/DataMap.h"
#include "library/maps/MapGeneration.h"

namespace UI {
class LoadingScreen;
class InputMgmt;
}  // namespace UI

namespace Scenarios {
class CampaignMgmt;
class ScenarioMgmt;
}  // namespace Scenarios

namespace Libraries {

class LSys : public LBase {
  public:
    LSys() : LBase("system") {}

    // The system library in use, or null before the first reading.
    static std::unique_ptr<LSys> tem;

    // Managers, each replaced by its owner's class when that exists.
    Maps::MapMgmt* maps = nullptr;
    MapGenerations::MapGenerationMgmt* mapGeneration = nullptr;
    Scenarios::CampaignMgmt* campaigns = nullptr;
    Scenarios::ScenarioMgmt* scenarios = nullptr;
    UI::InputMgmt* inputs = nullptr;
    OptionMgmt<Option>* options = nullptr;
    BaseMgmt<BaseData>* icons = nullptr;
    BaseMgmt<BaseData>* helps = nullptr;
    LanguageMgmt* languages = nullptr;
    TranslationMgmt* translations = nullptr;
    // Where every loading step of both libraries posts; null posts to the app's shared screen.
    UI::LoadingScreen* Load = nullptr;

    // Creates the system library as tem with the loading screen and reads it.
    static qe::Task Init(UI::LoadingScreen* load);
    qe::Task Loading() override;
    // The ten managers in their order; raises an error when none are set.
    void Register();
    // Registers the managers. Installed by the composition root (src/app): campaigns and key
    // bindings are classes of the layers above.
    static qe::Seam<void(LSys&)>& RegisterMgmts();

    // The system option of that id; null before the first reading or when there is none.
    static Option* SystemOption(const std::string& id);
    // Whether that system option is on; off when it is missing or holds no yes/no.
    static bool SystemFlag(const std::string& id);

    // The loading screen of the library in use (the shared one when there is none).
    static UI::LoadingScreen& LoadScreen();
};

}  // namespace Libraries
