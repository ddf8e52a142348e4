/*
 * Fills a mission row and reports a press on it by emitting its mission number, which is 0 until
 * setMission has run. Children that the definition lacks are skipped.
 */
#include "app/screens/TrainingListEntry.h"

#include "brask/Trace.h"

namespace vx {

VX_DEFINE_PERSISTABLE(TrainingListEntry)
VX_REGISTER_PERSISTABLE(TrainingListEntry)

void TrainingListEntry::setMission(int number, const std::string& titleText, const std::string& difficultyText,
    bool completed, int level)
{
    // Stored whichever children exist, since both a press and the list's updateStatus read it.
    missionNumber = number;
    if (title)
        title->text = titleText;
    if (difficulty)
        difficulty->text = difficultyText;
    if (status)
        status->setStatus(completed, level);
}

bool TrainingListEntry::onMouseDown(bool& capture, bool& takeFocus)
{
    Trace::print("entry pressed");
    // The number goes out before the base class handles the press.
    pressed.emit(missionNumber);
    return Window::onMouseDown(capture, takeFocus);
}

bool TrainingListEntry::onRestored()
{
    findChild("title", title);
    findChild("difficulty", difficulty);
    findChild("status", status);
    findChild("highlight", highlight);
    if (highlight) {
        highlight->clearPendingEvents();
        highlight->executeEvent("close");
    }
    return Window::onRestored();
}

} // namespace vx
