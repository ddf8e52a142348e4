/*
 * Fetches the row's text lines at restore and, when activated, passes isTournament and id to
 * listeners before the button's own handling.
 */
#include "app/screens/ResumeBtn.h"

namespace vx {

VX_DEFINE_PERSISTABLE(ResumeBtn)
VX_REGISTER_PERSISTABLE(ResumeBtn)

bool ResumeBtn::onRestored()
{
    findChild("description", description);
    findChild("title", title);
    findChild("status", status);
    return WindowButton::onRestored();
}

void ResumeBtn::activate()
{
    activated.emit(isTournament, id);
    WindowButton::activate();
}

} // namespace vx
