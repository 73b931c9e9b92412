#include "ui/info/InfoEntries.h"

#include "engine/Log.h"
#include "library/BaseData.h"
#include "library/LSys.h"
#include "library/T.h"
#include "ui/windows/PanelBuilder.h"
#include "ui/windows/WindowPanelBuilder.h"
#include "world/GameRoundMgmt.h"
#include "world/Info.h"
#include "world/S.h"

namespace UI {

InfosSplitElement::InfosSplitElement(std::function<Game::BaseInfoMgmt*()> infoMgmt)
    : SplitElement(Libraries::T("notifications"), "info"), _infoMgmt(std::move(infoMgmt)) {}

void InfosSplitElement::ShowDetail(PanelBuilder& panel) {
    Game::BaseInfoMgmt* list = _infoMgmt ? _infoMgmt() : nullptr;
    if (!list || !Game::S::IsRunning()) return;
    // A copy: a notification's action may add to the list while the page is built.
    auto infos = list->infos;
    bool first = true;
    int round = 0;
    for (auto& info : infos) {
        if (!info) continue;
        if (first || info->round != round) panel.AddHeaderLabel(Game::S::Round().GetRoundString(info->round));
        first = false;
        round = info->round;
        AddInfo(panel, info);
    }
}

void InfosSplitElement::Perform() { qe::Log::Warning("Not implemented"); }

void InfosSplitElement::AddInfo(PanelBuilder& panel, const std::shared_ptr<Game::Info>& info) {
    if (!info->desc.empty()) {
        panel.AddImageTextButton(info->title, info->icon, [info] {
            WindowPanelBuilder& w = WindowPanelBuilder::Create(info->title);
            w.panel->RichText(info->desc);
            if (info->action) {
                qe::Handle<WindowPanelBuilder> h(&w);
                w.panel->AddButton("Ok", [info, h] {
                    info->CallAction();
                    if (h) h->Close();
                });
            } else {
                w.AddClose();
            }
            w.Finish();
        });
        return;
    }
    if (info->action) {
        panel.AddImageTextButton(info->title, info->icon, [info] { info->CallAction(); });
        return;
    }
    panel.AddImageLabel(info->title, info->icon);
}

namespace InfoPages {

RecordSplitElement::RecordSplitElement(Libraries::BaseData& data)
    : RecordSplitElement(data, data.Name(), data.Sprite()) {}

RecordSplitElement::RecordSplitElement(Libraries::BaseData& data, const std::string& title, const std::string& icon)
    : SplitElement(title, icon), _data(&data) {
    disabled = "It is only the help, so it is disabled.";
}

void RecordSplitElement::ShowDetail(PanelBuilder& panel) { _data->ShowLexicon(panel); }

void RecordSplitElement::Perform() { qe::Log::Warning("Not implemented"); }

void AddHelp(const std::string& category, ISplitManager& window) {
    auto* sys = Libraries::LSys::tem.get();
    if (!sys || !sys->helps) return;
    for (Libraries::BaseData* help : sys->helps->GetAllByCategory(category))
        window.Add(std::make_shared<RecordSplitElement>(*help, "About " + help->Name(), "lexicon"));
}

}  // namespace InfoPages

}  // namespace UI
