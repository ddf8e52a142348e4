/*
 * Binds the settings of a map seat to their stored names and supplies the default purchase menu.
 * The constructor and preRestore share setDefaultUnits, so a new slot and one about to be read
 * start from the same list.
 */
#include "world/PlayerSlot.h"

#include "world/NameBinder.h"
#include "world/PlayerAiType.h"

namespace vx {

VX_DEFINE_PERSISTABLE(PlayerSlot)
VX_REGISTER_PERSISTABLE(PlayerSlot)

void PlayerSlot::bindFields(ObjectBinder<PlayerSlot>& b)
{
    b.bind("slot", &PlayerSlot::slot)
        .bind("pos", &PlayerSlot::pos)
        .bind("region", &PlayerSlot::region)
        .bind("orientation", &PlayerSlot::orientation)
        .bind("display", &PlayerSlot::display)
        .bind("hasTeam", &PlayerSlot::hasTeam)
        .bind("cpu", &PlayerSlot::cpu)
        .bind("team", &PlayerSlot::team)
        .bind("startingGold", &PlayerSlot::startingGold)
        .bind("overrideMapStartingGold", &PlayerSlot::overrideMapStartingGold)
        .bind("goldPerTurn", &PlayerSlot::goldPerTurn)
        .bind("killTeammatesOnDeath", &PlayerSlot::killTeammatesOnDeath)
        .bind("purchaseMenu", &PlayerSlot::purchaseMenu)
        .add(std::make_unique<NameBinder<PlayerSlot, int32_t>>("ai", &PlayerSlot::ai, playerAiTypeName,
                                                               parsePlayerAiType));
}

bool PlayerSlot::preRestore()
{
    // Filling the menu before the fields are read matters for a reused object: its earlier menu
    // would otherwise remain when the stored slot has none.
    setDefaultUnits();
    return true;
}

void PlayerSlot::setDefaultUnits()
{
    // Assignment replaces the whole list, so repeated calls still leave eight names.
    purchaseMenu = {"aahalftrack", "recon", "heavytank", "artillery", "heli", "fighter", "lighttank", "infantry"};
}

} // namespace vx
