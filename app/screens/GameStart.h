#pragma once

#include "brask/ui/TextControl.h"
#include "brask/ui/Window.h"

#include <cstdint>
#include <memory>

namespace vx {

// The panel shown while a game waits to start, with its countdown.
class GameStart : public Window {
    VX_PERSISTABLE(GameStart)

public:
    static void bindFields(ObjectBinder<GameStart>& b) { b.bind("remaining", &GameStart::remaining).base<Window>(); }

    GameStart() = default;

    // The seconds until the start; 0 or less shows that the game waits to start, without a count.
    void setTimeRemaining(int32_t seconds);
    bool onRestored() override;

    std::shared_ptr<TextControl> remaining;
    int32_t secondsRemaining = 0;
};

} // namespace vx
