#pragma once

#include "tessera/rpcs/SubmitOrdersRpc.h"

namespace vx {

// The tests of the calls and of the connection build the orders call themselves, below the turn's
// submission and its rule.
struct SubmitOrdersTestKey {
    static SubmitOrdersRpc::Key key() { return {}; }
};

} // namespace vx
