#pragma once
// What differs between kinds of player, one shared object per kind in the class registry: the human
// type builds the fog layers and saves at the end of a turn, the nature type founds its town and
// scatters chests.
#include <string>

#include "engine/Task.h"
#include "world/Player.h"

namespace Classes::PlayerTypes {

class BasePlayerType {
  public:
    Players::PlayerType id;
    explicit BasePlayerType(Players::PlayerType t) : id(t) {}
    virtual ~BasePlayerType() = default;

    virtual qe::Task Begin(Players::Player& player);
    virtual qe::Task Start(Players::Player& player);
    virtual qe::Task Loaded(Players::Player& player);
    virtual qe::Task NextRound(Players::Player& player);
    virtual qe::Task FinishRound(Players::Player& player);
};

class HumanPlayerType : public BasePlayerType {
  public:
    HumanPlayerType() : BasePlayerType(Players::PlayerType::Human) {}
    qe::Task Begin(Players::Player& player) override;
    qe::Task FinishRound(Players::Player& player) override;
};

class NaturePlayerType : public BasePlayerType {
  public:
    NaturePlayerType() : BasePlayerType(Players::PlayerType::Nature) {}
    qe::Task Start(Players::Player& player) override;
    // Places w*h*levels/50 chests for the nature town on free passable fields.
    static qe::Task GenChest(int townId);
};

}  // namespace Classes::PlayerTypes
