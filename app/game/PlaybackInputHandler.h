#pragma once

#include "brask/InputHandler.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vx {

// On the stack while a turn plays back: Escape or a right click stops the playback at once, so
// that the client goes on to editing the next turn.
class PlaybackInputHandler : public InputHandler {
public:
    static constexpr int32_t escape = 1;
    static constexpr const char* cursorName = "cursorplay.bmp";

    std::string name() const override { return "PlaybackInput"; }
    bool activate() override;
    bool handle(const InputEvent& event, std::shared_ptr<InputHandler>& pushOut, bool& pushFlag,
                std::string& popLabel) override;
    void deactivate() override;
};

} // namespace vx
