#pragma once

#include "brask/InputHandler.h"
#include "platform/Point.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vx {

// The game view's camera keys: the movement keys steer the camera (and still reach the handlers
// below), held Shift turns the mouse into a panning device with a hidden, pinned cursor, the
// wheel zooms and M holds the overhead map view.
class CameraInputHandler : public InputHandler {
public:
    // Scan codes.
    static constexpr int32_t mapKey = 0x32;
    static constexpr int32_t leftShift = 0x2A;
    static constexpr int32_t rightShift = 0x36;

    std::string name() const override { return "CameraInput"; }
    bool handle(const InputEvent& event, std::shared_ptr<InputHandler>& pushOut, bool& pushFlag,
                std::string& popLabel) override;

    // The camera direction of a movement key; none for other keys.
    static std::optional<int32_t> cameraMoveCode(int32_t scanCode);
    // The diagonal between the newest and the second newest direction when they are at right
    // angles; none otherwise.
    static std::optional<int32_t> combineMoveCodes(int32_t newest, int32_t previous);

    // The directions of the held movement keys, newest last, each once.
    std::vector<int32_t> heldKeys;
    bool cursorHidden = false;
    platform::Point savedCursorPosition;

private:
    // The camera moves in the direction of the held keys, or stops without any.
    void steer() const;
};

} // namespace vx
