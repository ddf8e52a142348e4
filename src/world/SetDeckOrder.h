#pragma once

#include "world/Order.h"

#include <string>
#include <vector>

namespace vx {

// The player's choice of deck: card codes in deck order.
class SetDeckOrder : public Order {
    VX_PERSISTABLE(SetDeckOrder)

public:
    static void bindFields(ObjectBinder<SetDeckOrder>& b) { b.bind("deck", &SetDeckOrder::deck); }

    std::vector<std::string> deck;
};

} // namespace vx
