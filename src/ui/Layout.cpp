/*
 * Positions a container's children on the first update, then acts as a plain window. The arranged
 * flag blocks later passes, and the placing itself is left to a LayoutArranger built from the
 * spacings and margins.
 */
#include "ui/Layout.h"

#include "ui/LayoutArranger.h"

namespace vx {

VX_DEFINE_PERSISTABLE(Layout)
VX_REGISTER_PERSISTABLE(Layout)

void Layout::bindFields(ObjectBinder<Layout>& b)
{
    b.bind("hspacing", &Layout::hspacing)
        .bind("vspacing", &Layout::vspacing)
        .bind("hmargin", &Layout::hmargin)
        .bind("vmargin", &Layout::vmargin)
        .bindEnum("layout", &Layout::layoutKind, layoutToString, layoutFromString)
        .base<Window>();
}

bool Layout::update(float seconds, const platform::Rect& parentRect)
{
    if (!arranged) {
        // Done before the base update, so that the same update already works with the new
        // positions.
        arrange();
        arranged = true;
    }
    return Window::update(seconds, parentRect);
}

void Layout::arrange()
{
    const LayoutArranger arranger{hspacing, vspacing, hmargin, vmargin, false};
    switch (layoutKind) {
    case LayoutKind::tile:
        // Only the grid is given the container's width.
        arranger.tile(children, size.x);
        break;
    case LayoutKind::horizontal:
        arranger.row(children, hmargin);
        break;
    case LayoutKind::vertical:
        arranger.column(children);
        break;
    case LayoutKind::none:
        break;
    }
}

} // namespace vx
