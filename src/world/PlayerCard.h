#pragma once

#include "brask/io/ObjectBinder.h"

#include <cstdint>
#include <string>

namespace vx {

// One card in a player's hand: a card code in a numbered slot.
class PlayerCard : public Persistable {
    VX_PERSISTABLE(PlayerCard)
public:
    template <BinderOf<PlayerCard> Binder>
    static void bindFields(Binder& b) { b.bind("slot", &PlayerCard::slot).bind("code", &PlayerCard::code); }

    PlayerCard() = default;
    PlayerCard(int32_t slot, std::string code)
        : slot(slot)
        , code(std::move(code))
    {
    }

    int32_t slot = 0;
    std::string code;
};

} // namespace vx
