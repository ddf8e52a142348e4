#include "world/UnitAi.h"

#include <array>

namespace vx {

namespace {
constexpr std::array<std::string_view, 5> unitAiNames{"none", "captureResources", "captureControlPoints", "pursueAny",
                                                "pursueMarked"};
}

std::string unitAiName(UnitAi value)
{
    const auto v = static_cast<int32_t>(value);
    return v >= 0 && v < static_cast<int32_t>(unitAiNames.size())
        ? std::string(unitAiNames[static_cast<size_t>(v)])
        : std::string("unknown");
}

bool parseUnitAi(std::string_view name, UnitAi& value)
{
    for (size_t i = 0; i < unitAiNames.size(); ++i) {
        if (unitAiNames[i] == name) {
            value = static_cast<UnitAi>(i);
            return true;
        }
    }
    if (name == "pursueAiTarget") {
        value = UnitAi::PursueMarked;
        return true;
    }
    return false;
}

} // namespace vx
