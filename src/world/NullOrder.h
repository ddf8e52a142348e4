#pragma once

#include "world/Order.h"

namespace vx {

// A turn without changes: the client sends it so that the turn counts as submitted.
class NullOrder : public Order {
    VX_PERSISTABLE(NullOrder)
};

} // namespace vx
