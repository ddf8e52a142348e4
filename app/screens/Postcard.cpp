/*
 * Restores a card window, making its heading and body children where the definition supplies them.
 */
#include "app/screens/Postcard.h"

namespace vx {

VX_DEFINE_PERSISTABLE(Postcard)
VX_REGISTER_PERSISTABLE(Postcard)

bool Postcard::onRestored()
{
    if (title)
        addChild(false, title);
    if (detail)
        addChild(false, detail);
    return Window::onRestored();
}

} // namespace vx
