#pragma once

#include "brask/io/ObjectBinder.h"
#include "ui/WindowController.h"

#include <memory>
#include <vector>

namespace vx {

class Window;

// Centres its window in the parent across, and down as well unless that would put its top edge
// above the bottom edge of another window on show (the lowest of those it is given): then it stands
// just below that window. What must stay in
// sight (a label above, a result line) is not covered; the parent's bottom edge comes first only
// where the window would otherwise leave the parent. Without the other window it is centred.
class StandBelowController : public WindowController {
    VX_PERSISTABLE(StandBelowController)

public:
    static constexpr int32_t gap = 6;

    StandBelowController() = default;
    explicit StandBelowController(std::vector<std::weak_ptr<Window>> aboveWindows) : above(std::move(aboveWindows)) {}

    // The window kept below those of `over` on show from now on (a controller it has already is
    // pointed there), placed at once when it is in the tree.
    static void standBelow(Window& window, std::vector<std::weak_ptr<Window>> over);

    bool update(float seconds, const platform::Rect& parentRect, Vector2i& position, Vector2i& size, bool& close,
        bool& keep) override;

    // Set by code, never read or written as keys.
    std::vector<std::weak_ptr<Window>> above;
};

} // namespace vx
