#include "library/GameContext.h"

#include "library/LSys.h"

namespace Libraries {

bool IGameContext::Debug() const {
    if (!LSys::tem || !LSys::tem->options || !LSys::tem->options->ContainsKey("debug")) return false;
    auto v = Tools::ConvertHelper::ParseBool((*LSys::tem->options)["debug"].Value());
    return v.value_or(false);
}

namespace {

class NoGame : public IGameContext {
public:
    bool IsGameRunning() const override { return false; }
    std::optional<std::string> GameFeature(const std::string&) const override { return std::nullopt; }
    void SetGameFeature(const std::string&, const std::string&) override {}
    Players::Player* ActPlayer() const override { return nullptr; }
    std::optional<std::string> PlayerFeature(const std::string&) const override { return std::nullopt; }
    void SetPlayerFeature(const std::string&, const std::string&) override {}
    MapElements::MapElementInfo* MapElementAt(const Tools::KVector&) const override { return nullptr; }
    void ResetRound() override {}
};

NoGame noGame;
IGameContext* current = nullptr;

}  // namespace

IGameContext& GameContext::Get() { return current ? *current : noGame; }
void GameContext::Set(IGameContext* ctx) { current = ctx; }

}  // namespace Libraries
