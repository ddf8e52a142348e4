#pragma once

#include "app/game/GameAction.h"

#include <cstdint>
#include <string>

namespace vx {

// Buys a unit of the definition ("units/" + name) from the seller (the headquarters or a unit that
// sells) and starts its placement: within the player's starting region for the headquarters, next
// to the seller otherwise. Its rule is canBuy: nothing bought in a surrendered game would reach it
// (the surrender goes alone), nor in a turn that is not being edited.
class BuyAndPlace : public GameAction {
public:
    BuyAndPlace(int32_t sellerId, std::string unitDefinition);

    bool can() const override;

private:
    const char* name() const override { return "buy and place"; }
    // False when the state refuses the purchase or the local player is not in the game.
    ActOutcome act() override;

    int32_t sellerId_;
    std::string unitDefinition_;
};

} // namespace vx
