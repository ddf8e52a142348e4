#pragma once

#include "ui/TextControl.h"
#include "ui/Window.h"

#include <memory>
#include <string>

namespace vx {

// A notice that shows one text the server sent ("ServerMessage" push) for a few seconds of frame
// time and then closes itself; restored from "ui/main/serverMessage". Every push gets a window
// of its own with its own time.
class ServerMessage : public Window {
    VX_PERSISTABLE(ServerMessage)

public:
    template <BinderOf<ServerMessage> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("message", &ServerMessage::message).template base<Window>();
    }

    // How long a pushed text stays up.
    static constexpr float displaySeconds = 5.0f;

    ServerMessage() = default;

    // Opens "ui/main/serverMessage" showing the text for `seconds` of frame time: the text in
    // "message", the window shown (alpha 1, its "open" event) and added to the window manager.
    // Empty, with nothing on screen, when the definition cannot be restored.
    static std::shared_ptr<ServerMessage> open(const std::string& text, float seconds = displaySeconds);

    // The text of "message"; a window without one shows nothing (traced).
    void setText(const std::string& text);

    // Counts the frame down; in the update where the time left reaches 0 the window starts to
    // close for good.
    bool update(float seconds, const platform::Rect& parentRect) override;
    // Adds "message" as a child; a definition without it is traced and kept without a text.
    bool onRestored() override;

    // Seconds of frame time until the window closes; set by the opener.
    double timeLeft = 0.0;
    std::shared_ptr<TextControl> message;

private:
    bool closing_ = false;
};

} // namespace vx
