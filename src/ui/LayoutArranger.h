#pragma once

#include "ui/Window.h"

#include <list>
#include <memory>

namespace vx {

// The placements that Layout and LayoutControl share. Each moves windows in their container's
// coordinates (resetting their transforms) and never changes a size. With shownOnly, hidden
// windows keep their places and take no room.
struct LayoutArranger {
    using Windows = std::list<std::shared_ptr<Window>>;

    // Equal cells the size of the first window plus the spacings, as many across as fit in width
    // less both margins (at least one), filled row by row.
    void tile(const Windows& windows, int width) const;
    // One row from x, left to right.
    void row(const Windows& windows, int x) const;
    // One row centred in width.
    void centredRow(const Windows& windows, int width) const;
    // One row against the right margin, in left-to-right order.
    void rightRow(const Windows& windows, int width) const;
    // One column from the top margin.
    void column(const Windows& windows) const;

    int hspacing = 0;
    int vspacing = 0;
    int hmargin = 0;
    int vmargin = 0;
    bool shownOnly = false;

private:
    bool placed(const Window& window) const { return !shownOnly || (window.show && !window.removed); }
};

} // namespace vx
