/*
 * Maps a status number to a fixed word; currentTurn matters only for status 0, where any nonzero
 * turn gives "running".
 */
#include "ui/GameStatusName.h"

namespace vx {

std::string gameStatusName(int status, int currentTurn)
{
    switch (status) {
    case 0:
        return currentTurn != 0 ? "running" : "created";
    case 1:
        return "completed";
    case 2:
        return "paused";
    case 3:
        return "error";
    default:
        return "unknown";
    }
}

} // namespace vx
