/*
 * Passes reads and writes of the value on to the track that the subclass supplies, and turns
 * clicks on the two buttons into scroll commands for the parent.
 */
#include "ui/ScrollBar.h"

#include "ui/WindowCommandType.h"

namespace vx {

float ScrollBar::getValue() const
{
    const ScrollTrack* t = track();
    return t ? t->value() : 0.0f;
}

void ScrollBar::setValue(float v)
{
    if (ScrollTrack* t = track())
        t->setValue(v);
}

void ScrollBar::findButtons()
{
    // Dropped first, so that no old part outlives a search that finds nothing.
    upWindow.reset();
    downWindow.reset();
    findDescendant("up", upWindow);
    findDescendant("down", downWindow);
}

bool ScrollBar::sendScroll(int type, const std::string& childName)
{
    if (type != WindowCommandType::click || (childName != "up" && childName != "down"))
        return false;
    if (parent)
        parent->onCommand(childName == "up" ? WindowCommandType::scrollUp : WindowCommandType::scrollDown, name);
    // True even without a parent to tell.
    return true;
}

} // namespace vx
