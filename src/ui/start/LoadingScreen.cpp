/*
 * Holds the progress text that is drawn while something loads. Each message is stored and counted
 * before its task yields, so the next frame can already show it.
 */
#include "ui/start/LoadingScreen.h"

namespace UI {

LoadingScreen& LoadingScreen::Shared() {
    static LoadingScreen screen;
    return screen;
}

qe::Task LoadingScreen::ShowMessage(std::string text) {
    visible_ = true;
    finished_ = false;
    mainLine_ = std::move(text);
    subLine_.clear();
    ++posts_;
    co_yield qe::NextFrame{};
}

qe::Task LoadingScreen::ShowSubMessage(std::string text) {
    subLine_ = std::move(text);
    ++posts_;
    co_yield qe::NextFrame{};
}

void LoadingScreen::FinishLoading() {
    finished_ = true;
    visible_ = false;
}

}  // namespace UI
