/*
 * Copies one mission record into text children that are found by name at restore, or blanks them
 * all.
 */
#include "app/screens/CoopDetail.h"

#include "app/screens/DirectText.h"
#include "tessera/PrizeText.h"

#include <string>

namespace vx {

VX_DEFINE_PERSISTABLE(CoopDetail)
VX_REGISTER_PERSISTABLE(CoopDetail)

void CoopDetail::showMission(const CoopMissionRecord& mission)
{
    setDirectText(title, mission.title);
    setDirectText(description, mission.description);
    setDirectText(difficulty, mission.difficulty);
    setDirectText(cost, costText(mission.pointCost, mission.packCost));
    setDirectText(prizes, prizeText(mission.prize, false));
    setDirectText(silverTurns, std::to_string(mission.silverTurns));
    setDirectText(goldTurns, std::to_string(mission.goldTurns));
}

void CoopDetail::clear()
{
    // The loop takes addresses, so no shared pointer is copied. A text added to showMission
    // belongs in this list too, or the last mission's value stays after a clear.
    for (const auto* text : {&title, &description, &difficulty, &cost, &prizes, &silverTurns, &goldTurns})
        setDirectText(*text, "");
}

bool CoopDetail::onRestored()
{
    // The texts are not bound fields, so these pointers stay empty until the lookup here.
    findChild("title", title);
    findChild("description", description);
    findChild("difficulty", difficulty);
    findChild("cost", cost);
    findChild("prizes", prizes);
    findChild("silverTurns", silverTurns);
    findChild("goldTurns", goldTurns);
    return Window::onRestored();
}

} // namespace vx
