#include "app/screens/PlayersControl.h"

namespace vx {

VX_REGISTER_PERSISTABLE(PlayersControl)

void PlayersControl::addPlayerControl(const std::string& playerName, const std::shared_ptr<PlayerControl>& panel)
{
    entries.emplace_back(playerName, panel);
    addChild(false, panel);
}

bool PlayersControl::findPlayerControl(const std::string& playerName, std::shared_ptr<PlayerControl>& out) const
{
    for (const auto& [entryName, panel] : entries) {
        if (entryName == playerName) {
            out = panel;
            return true;
        }
    }
    return false;
}

} // namespace vx
