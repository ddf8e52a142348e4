#pragma once

#include "world/Order.h"

#include <cstdint>

namespace vx {

// Put a transport's passenger back on the transport's hex; the transport leaves play.
class UnloadOrder : public Order {
    VX_PERSISTABLE(UnloadOrder)

public:
    static void bindFields(ObjectBinder<UnloadOrder>& b) { b.bind("unitId", &UnloadOrder::unitId); }

    int32_t unitId = 0; // the transport
};

} // namespace vx
