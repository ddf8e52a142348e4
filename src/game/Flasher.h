#pragma once

#include <memory>
#include <vector>

namespace vx {

class Drawable;

// Drawables of a visual that blink together: dark for offTime, then lit for onTime, and so on.
// Each phase counts from the update in which the previous one ended.
struct Flasher {
    // Advances the blinking; false for a flasher without drawables.
    bool step(float dt);
    void show(bool visible) const;

    std::vector<std::shared_ptr<Drawable>> drawables;
    bool on = false;
    float timer = 0.0f;   // seconds in the current phase
    float onTime = 0.0f;  // seconds
    float offTime = 0.0f; // seconds
};

} // namespace vx
