#pragma once

#include "ui/TextControl.h"
#include "ui/Window.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace vx {

// The panel shown while a loaded game waits to start: "Game Scheduled" over the countdown to a
// scheduled start, or "Waiting For Game To Start" with the countdown closed; "exit" leaves the
// game view.
class GameStart : public Window {
    VX_PERSISTABLE(GameStart)

public:
    template <BinderOf<GameStart> Binder>
    static void bindFields(Binder& b) { b.bind("remaining", &GameStart::remaining).template base<Window>(); }

    GameStart() = default;

    // The seconds until the start. Above 0 the start is scheduled and counted down; 0 or less
    // the game waits to start. Each switch between the two happens once, and the countdown text
    // is drawn only when its count changes.
    void setTimeRemaining(int32_t seconds);
    bool onRestored() override;
    void onCommand(int type, const std::string& commandName) override;

    std::shared_ptr<TextControl> remaining;
    std::shared_ptr<TextControl> heading;
    bool waiting = false;
    // The count the countdown shows; unset until the first one is written.
    std::optional<int32_t> shownSeconds;
};

} // namespace vx
