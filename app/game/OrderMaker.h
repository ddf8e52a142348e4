#pragma once

#include "brask/io/ObjectBinder.h"

#include <cstdint>
#include <string>

namespace vx {

// What turns a card's inputs into its order: a card definition's input handler drives it. The
// card it plays (name and tray slot) is written when the player picks the card, so that the
// maker finds and takes that very card from the player's hand.
class OrderMaker : public Persistable {
    VX_PERSISTABLE(OrderMaker)

public:
    static void bindFields(ObjectBinder<OrderMaker>&) {}

    OrderMaker() = default;

    std::string cardName;
    int32_t cardSlot = 0;
};

} // namespace vx
