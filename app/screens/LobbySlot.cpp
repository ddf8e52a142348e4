/*
 * Assembles a lobby row from its three bound controls once the definition is restored, then hands
 * over to the base window's restore.
 */
#include "app/screens/LobbySlot.h"

#include "brask/Trace.h"
#include "ui/Font.h"

namespace vx {

VX_DEFINE_PERSISTABLE(LobbySlot)
VX_REGISTER_PERSISTABLE(LobbySlot)

void LobbySlot::bindFields(ObjectBinder<LobbySlot>& b)
{
    b.bind("playername", &LobbySlot::playername)
        .bind("team", &LobbySlot::team)
        .bind("leader", &LobbySlot::leader)
        .base<Window>();
}

bool LobbySlot::onRestored()
{
    if (playername) {
        // The two flags are written to the font object the control points at, not to a copy; a
        // name control without a font is still added as it is.
        if (const std::shared_ptr<Font>& font = playername->getFont()) {
            font->bold = true;
            // The weight is settled when the device font is fetched: fetch it again.
            font->refreshNeeded = true;
        }
        addChild(false, playername);
    }
    if (team)
        addChild(false, team);
    else
        Trace::print("lobby slot %s has no team", name.c_str());
    if (leader)
        addChild(false, leader);
    else
        Trace::print("lobby slot %s has no leader marker", name.c_str());
    return Window::onRestored();
}

} // namespace vx
