/*
 * Turns ai numbers into names and back; "unknown" is written but never accepted when read.
 */
#include "world/PlayerAiType.h"

namespace vx {

std::string playerAiTypeName(int32_t ai)
{
    return ai == 0 ? "none" : "unknown";
}

bool parsePlayerAiType(std::string_view name, int32_t& ai)
{
    if (name != "none")
        return false;
    ai = 0;
    return true;
}

} // namespace vx
