#pragma once

#include "brask/io/ObjectBinder.h"

#include <cstdint>

namespace vx {

// An inclusive pair of integers: engagement distances and damage of a weapon.
class ValueRange : public Persistable {
    VX_PERSISTABLE(ValueRange)

public:
    ValueRange() = default;
    ValueRange(int32_t high, int32_t low) : high(high), low(low) {}

    template <BinderOf<ValueRange> Binder>
    static void bindFields(Binder& b) { b.bind("high", &ValueRange::high).bind("low", &ValueRange::low); }

    // Compares the values only.
    friend bool operator==(const ValueRange& a, const ValueRange& b) { return a.high == b.high && a.low == b.low; }

    // A range read without its keys is 0 to 0.
    int32_t high = 0;
    int32_t low = 0;
};

} // namespace vx
