#pragma once
// The round hooks that players and towns take part in.
#include "engine/Task.h"

namespace Game {

class IGameRoundObject {
  public:
    virtual ~IGameRoundObject() = default;
    virtual void StartRound() = 0;
    virtual qe::Task FinishRound() = 0;
    virtual qe::Task NextRound() = 0;
    virtual void AfterLoad() = 0;
};

}  // namespace Game
