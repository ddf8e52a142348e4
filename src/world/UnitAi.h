#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

// Automatic behaviour of a computer-controlled unit (key "unitAi").
enum class UnitAi : int32_t {
    None = 0,
    CaptureResources = 1,
    CaptureControlPoints = 2,
    PursueAny = 3,
    PursueMarked = 4,
};

// "none", "captureResources", "captureControlPoints", "pursueAny", "pursueMarked"; "unknown" for
// any other value.
std::string unitAiName(UnitAi value);
// The five names, and "pursueAiTarget" as an older name of pursueMarked; any other text answers
// false with value untouched.
bool parseUnitAi(std::string_view name, UnitAi& value);

} // namespace vx
