/*
 * Blinks drawables by adding frame time to the current phase and toggling their visibility once
 * its length is reached.
 */
#include "game/Flasher.h"

#include "graphics/Drawable.h"

namespace vx {

bool Flasher::step(float dt)
{
    if (drawables.empty())
        return false;
    timer += dt;
    if (on && timer >= onTime) {
        show(false);
        on = false;
        // The excess is dropped: an onTime of 0.5 passed at 0.53 restarts from 0, not 0.03.
        timer = 0.0f;
    } else if (!on && timer >= offTime) {
        show(true);
        on = true;
        timer = 0.0f;
    }
    return true;
}

void Flasher::show(bool visible) const
{
    for (const auto& drawable : drawables)
        drawable->setVisible(visible);
}

} // namespace vx
