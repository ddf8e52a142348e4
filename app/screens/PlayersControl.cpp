#include "app/screens/PlayersControl.h"

#include <string>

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

void PlayersControl::markSubmitted(const std::string& playerName)
{
    std::shared_ptr<PlayerControl> panel;
    if (findPlayerControl(playerName, panel) && panel && panel->submitted)
        panel->submitted->setEnabled(true);
}

namespace {

void showClock(const PlayersControl& players, const std::string& playerName, int32_t seconds)
{
    std::shared_ptr<PlayerControl> panel;
    if (players.findPlayerControl(playerName, panel) && panel && panel->overclock)
        panel->overclock->setText(std::to_string(seconds > 0 ? seconds : 0));
}

} // namespace

void PlayersControl::startPlayerClock(const std::string& playerName, int32_t seconds)
{
    clocks[playerName] = {true, seconds};
    showClock(*this, playerName, seconds);
}

void PlayersControl::stopPlayerClock(const std::string& playerName, bool refresh, int32_t seconds)
{
    clocks[playerName] = {false, seconds};
    if (refresh)
        showClock(*this, playerName, seconds);
}

void PlayersControl::updateClocks(int32_t secondsSinceStart)
{
    for (const auto& [playerName, clock] : clocks) {
        if (clock.running)
            showClock(*this, playerName, clock.seconds - secondsSinceStart);
    }
}

} // namespace vx
