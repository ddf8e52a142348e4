#pragma once

#include "world/Order.h"

#include <memory>
#include <vector>

namespace vx {

// One player's orders for one turn, in the order they were made. A copy shares the orders.
class Orders : public Persistable {
    VX_PERSISTABLE(Orders)

public:
    template <BinderOf<Orders> Binder>
    static void bindFields(Binder& b) { b.bind("orders", &Orders::orders); }

    std::vector<std::shared_ptr<Order>> orders;
};

} // namespace vx
