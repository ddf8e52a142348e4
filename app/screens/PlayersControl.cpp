/*
 * Keeps the player panels in a list of names and steers each one's submitted mark and overclock
 * clock through it. Clock state lives in the panel: startPlayerClock stores the allowance,
 * updateClocks works out the time left from it, and stopPlayerClock sets the flag that makes
 * updateClocks pass the panel over.
 */
#include "app/screens/PlayersControl.h"

#include <string>

namespace vx {

VX_DEFINE_PERSISTABLE(PlayersControl)
VX_REGISTER_PERSISTABLE(PlayersControl)

void PlayersControl::addPlayerControl(const std::string& playerName, const std::shared_ptr<PlayerControl>& panel)
{
    // Names are not checked for duplicates: a second panel under the same name still counts down
    // in updateClocks, but lookups by name reach the first.
    entries.emplace_back(playerName, panel);
    addChild(false, panel);
}

bool PlayersControl::findPlayerControl(const std::string& playerName, std::shared_ptr<PlayerControl>& out) const
{
    // out is written only on a match. A match can still hand over a null panel, so callers test
    // both the result and the pointer.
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

void PlayersControl::startPlayerClock(const std::string& playerName, int32_t seconds)
{
    std::shared_ptr<PlayerControl> panel;
    if (!findPlayerControl(playerName, panel) || !panel)
        return;
    panel->clockStopped = false;
    panel->overclockSeconds = seconds;
    panel->updateClock(seconds);
}

void PlayersControl::stopPlayerClock(const std::string& playerName, bool show, int32_t seconds)
{
    std::shared_ptr<PlayerControl> panel;
    if (!findPlayerControl(playerName, panel) || !panel)
        return;
    panel->clockStopped = true;
    // Without show the panel is given no new time.
    if (show)
        panel->updateClock(seconds);
}

void PlayersControl::updateClocks(int32_t secondsSinceStart)
{
    for (const auto& [playerName, panel] : entries) {
        if (!panel || panel->clockStopped)
            continue;
        // Counted from the stored allowance, not from the last time shown, so skipped or repeated
        // calls add no error: 90 seconds with 30 elapsed shows 60, with 100 elapsed 0.
        const int32_t left = panel->overclockSeconds - secondsSinceStart;
        panel->updateClock(left > 0 ? left : 0);
    }
}

} // namespace vx
