#pragma once

#include "brask/io/ObjectBinder.h"
#include "ui/WindowController.h"

#include <memory>

namespace vx {

class Window;

// Lays its window over another one wholly: centred on it, grown to at least its size, and kept
// inside the area the covered window was laid in (its parent), the top edge first. A window a
// page opens then never leaves a sliver of the page's rows showing, and never climbs over what
// stands above that area (the home screen's menu). Without the covered window it leaves its
// window where it is.
class CoverController : public WindowController {
    VX_PERSISTABLE(CoverController)

public:
    CoverController() = default;
    explicit CoverController(std::weak_ptr<Window> coveredWindow) : covered(std::move(coveredWindow)) {}

    // The window laid over `over` from now on (a controller it has already is pointed there) and
    // placed at once.
    static void layOver(Window& window, const std::shared_ptr<Window>& over);

    bool update(float seconds, const platform::Rect& parentRect, Vector2i& position, Vector2i& size, bool& close,
        bool& keep) override;

    // Set by code, never read or written as keys.
    std::weak_ptr<Window> covered;
};

} // namespace vx
