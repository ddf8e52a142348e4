/*
 * Fills one mission row and reports its presses and tick: restoring finds the child controls,
 * setMission then writes the mission into them, and a press goes out as the mission number.
 */
#include "app/screens/CoopListEntry.h"

#include "app/screens/DirectText.h"
#include "brask/Trace.h"
#include "tessera/PrizeText.h"

namespace vx {

VX_DEFINE_PERSISTABLE(CoopListEntry)
VX_REGISTER_PERSISTABLE(CoopListEntry)

void CoopListEntry::setMission(int pointCost, int packCost, int numberValue, const std::string& titleText,
    const std::string& difficultyText, int playerCount, bool completed, int level, bool unlocked, bool isPlayable)
{
    missionNumber = numberValue;
    playable = isPlayable;
    setDirectText(number, std::to_string(numberValue));
    setDirectText(title, titleText);
    setDirectText(difficulty, difficultyText);
    setDirectText(players, std::to_string(playerCount));
    if (status)
        status->setStatus(completed, level);
    // The unlock mark wins over the price: an unlocked mission with a pointCost of 500 reads
    // "unlocked".
    setDirectText(cost, unlocked ? "unlocked" : costText(pointCost, packCost));
    if (checkBox)
        checkBox->setShown(isPlayable, false);
}

bool CoopListEntry::isTicked() const
{
    // A hidden box cannot be unticked by the player, so it never counts.
    return playable && checkBox && checkBox->getState() == ButtonState::selected;
}

void CoopListEntry::setTicked(bool ticked)
{
    // Set even when the mission is not playable, as for a free one the list ticks; isTicked still
    // reports false there.
    if (checkBox)
        checkBox->setState(ticked ? ButtonState::selected : ButtonState::enabled);
}

bool CoopListEntry::onMouseDown(bool& capture, bool& takeFocus)
{
    Trace::print("entry pressed");
    // Emitted before the base class handles the press.
    pressed.emit(missionNumber);
    return Window::onMouseDown(capture, takeFocus);
}

bool CoopListEntry::onRestored()
{
    findChild("number", number);
    findChild("title", title);
    findChild("difficulty", difficulty);
    findChild("players", players);
    findChild("status", status);
    findChild("cost", cost);
    findChild("highlight", highlight);
    findChild("checkBox", checkBox);
    if (highlight) {
        // Queued events are dropped before the close, the order CoopList also keeps when the pick
        // moves.
        highlight->clearPendingEvents();
        highlight->executeEvent("close");
    }
    return Window::onRestored();
}

} // namespace vx
