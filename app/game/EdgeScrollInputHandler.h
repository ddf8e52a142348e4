#pragma once

#include "brask/InputHandler.h"
#include "platform/Point.h"
#include "platform/Rect.h"

#include <cstdint>
#include <optional>

namespace vx {

// Scrolls the camera while the cursor rests at an edge of the screen, only in full screen (a
// window's border is no edge to rest on), and never starting while a dialog or the help holds the
// input. It looks at mouse movement only and takes no event.
class EdgeScrollInputHandler : public InputHandler {
public:
    enum EdgeFlag : int32_t { top = 1, right = 2, bottom = 4, left = 8 };

    std::string name() const override { return "EdgeScrollInputHandler"; }
    bool handle(const InputEvent& event, std::shared_ptr<InputHandler>& pushOut, bool& pushFlag,
                std::string& popLabel) override;

    // The edges of the screen rectangle the cursor is on.
    static int32_t edgeFlags(const platform::Point& cursor, const platform::Rect& screen);
    // The camera direction of the edges (corners give diagonals); none in a window.
    static std::optional<int32_t> edgeScrollDirection(int32_t flags, bool fullScreen);

    bool scrolling = false;
    int32_t scrollDirection = 0;
};

} // namespace vx
