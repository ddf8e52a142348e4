#pragma once

#include "ui/TextControl.h"
#include "ui/Window.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace vx {

// The viewed player's gold and the time left in the turn.
class GoldClock : public Window {
    VX_PERSISTABLE(GoldClock)

public:
    template <BinderOf<GoldClock> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("gold", &GoldClock::gold).bind("remaining", &GoldClock::remaining).template base<Window>();
    }

    GoldClock() = default;

    // Shows the amount in the gold text.
    void setGold(int32_t amount);
    // Shows the seconds left as "%02d:%02d:%02d" (a negative count as 0), red under 30 seconds.
    // The text is drawn into a texture, so an unchanged count writes nothing.
    void setTimeRemaining(int32_t seconds);
    bool onRestored() override;

    std::shared_ptr<TextControl> gold;
    std::shared_ptr<TextControl> remaining;
    // The count the remaining text shows; unset until the first one is written.
    std::optional<int32_t> shownSeconds;
};

} // namespace vx
