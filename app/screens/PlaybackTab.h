#pragma once

#include "ui/Window.h"

#include <memory>

namespace vx {

// A small container of rewind, pause and play buttons for definitions to use. It handles no
// command itself: the buttons' clicks travel to its parent.
class PlaybackTab : public Window {
    VX_PERSISTABLE(PlaybackTab)

public:
    // The buttons are named in the table, on top of the window's own keys, so that a definition
    // restores them (an empty table would skip them and the window's settings alike).
    template <BinderOf<PlaybackTab> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("rewind", &PlaybackTab::rewind).bind("pause", &PlaybackTab::pause).bind("play", &PlaybackTab::play).template base<Window>();
    }

    PlaybackTab() = default;

    // Adds the buttons present, in the order rewind, pause, play.
    bool onRestored() override;

    std::shared_ptr<Window> rewind;
    std::shared_ptr<Window> pause;
    std::shared_ptr<Window> play;
};

} // namespace vx
