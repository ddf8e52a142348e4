#pragma once

#include <cstdint>

namespace vx {

// Which units a pick may return.
class PickPredicate {
public:
    virtual ~PickPredicate() = default;
    virtual bool accepts(int32_t unitId) const = 0;
};

} // namespace vx
