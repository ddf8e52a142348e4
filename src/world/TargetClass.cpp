/*
 * Turns target classes into their texts and back; both directions must keep the same texts, or a
 * written class could not be read again.
 */
#include "world/TargetClass.h"

namespace vx {

std::string targetClassName(TargetClass value)
{
    switch (value) {
    case TargetClass::Normal:
        return "normal";
    case TargetClass::AntiAir:
        return "antiair";
    }
    return "unknown";
}

bool parseTargetClass(std::string_view name, TargetClass& value)
{
    if (name == "normal")
        value = TargetClass::Normal;
    else if (name == "antiair")
        value = TargetClass::AntiAir;
    else
        return false;
    return true;
}

} // namespace vx
