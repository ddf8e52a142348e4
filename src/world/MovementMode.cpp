/*
 * Turns movement modes into names and back through two separate lists, which must be kept in step:
 * a name the parser lacks reads back as path.
 */
#include "world/MovementMode.h"

namespace vx {

std::string movementModeName(MovementMode mode)
{
    switch (mode) {
    case MovementMode::Path:
        return "path";
    case MovementMode::PathTarget:
        return "pathTarget";
    case MovementMode::Pursuit:
        return "pursuit";
    }
    return "unknown";
}

MovementMode parseMovementMode(std::string_view name)
{
    if (name == "pathTarget")
        return MovementMode::PathTarget;
    if (name == "pursuit")
        return MovementMode::Pursuit;
    return MovementMode::Path;
}

} // namespace vx
