/*
 * Hides the panel on Escape; for other keys it returns false, so they count as unhandled here.
 */
#include "app/screens/HelpPanel.h"

#include "brask/InputEvent.h"
#include "ui/DialogKeys.h"

namespace vx {

VX_DEFINE_PERSISTABLE(HelpPanel)
VX_REGISTER_PERSISTABLE(HelpPanel)

bool HelpPanel::onKeyDown(const InputEvent& event)
{
    if (event.a != dialogkeys::escape)
        return false;
    setShown(false, false);
    return true;
}

} // namespace vx
