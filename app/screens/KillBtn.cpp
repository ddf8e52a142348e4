/*
 * Closes the parent window first, then the button; a button without a parent stays as it is.
 */
#include "app/screens/KillBtn.h"

#include "brask/Trace.h"

namespace vx {

VX_DEFINE_PERSISTABLE(KillBtn)
VX_REGISTER_PERSISTABLE(KillBtn)

void KillBtn::activate()
{
    Window* owner = getParent();
    if (!owner)
        return;
    Trace::print("KillBtn::exectue()");
    owner->close();
    close();
}

} // namespace vx
