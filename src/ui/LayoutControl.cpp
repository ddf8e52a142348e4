/*
 * Arranges a container's children lazily: a layout or a matching command only sets the dirty flag,
 * and the next update does the placing once, however many requests came before it. The windows
 * placed are the list copied at restore, and a LayoutArranger built from the current spacings and
 * margins computes their positions. Around a write, the base class's justification is swapped for
 * this class's and then put back.
 */
#include "ui/LayoutControl.h"

#include "ui/LayoutArranger.h"
#include "ui/WindowCommandType.h"

namespace vx {

VX_DEFINE_PERSISTABLE(LayoutControl)
VX_REGISTER_PERSISTABLE(LayoutControl)

namespace {
// No window sends it; definitions' scripts may, to have the children placed again.
constexpr int arrangeAgain = 12;
} // namespace

void LayoutControl::bindFields(ObjectBinder<LayoutControl>& b)
{
    b.bind("hspacing", &LayoutControl::hspacing)
        .bind("vspacing", &LayoutControl::vspacing)
        .bind("hmargin", &LayoutControl::hmargin)
        .bind("vmargin", &LayoutControl::vmargin)
        .bindEnum("layout", &LayoutControl::layoutKind, layoutToString, layoutFromString)
        .bindEnum("justification", &LayoutControl::justification, justificationName, parseJustification)
        .bind("sizeToParent", &LayoutControl::sizeToParent)
        .base<Window>();
}

bool LayoutControl::layout(const Vector2i& screenSize, const platform::Rect& parentRect)
{
    dirty = true;
    if (sizeToParent) {
        // The parent window's own size wins; parentRect serves only a control without a parent.
        size = parent ? parent->size : Vector2i{parentRect.width(), parentRect.height()};
        resetTransform();
        position = {0, 0};
        resetTransform();
    }
    return Window::layout(screenSize, parentRect);
}

void LayoutControl::onCommand(int type, const std::string& commandName)
{
    // Only marks: several children shown or hidden between two updates cost one arrangement.
    if (type == arrangeAgain || type == WindowCommandType::shownOrHidden)
        dirty = true;
    Window::onCommand(type, commandName);
}

bool LayoutControl::update(float seconds, const platform::Rect& parentRect)
{
    if (dirty) {
        arrange();
        dirty = false;
    }
    return Window::update(seconds, parentRect);
}

bool LayoutControl::onRestored()
{
    // A copy of the list that shares the windows, so later changes to children do not alter which
    // ones are arranged.
    laidOutChildren = children;
    return Window::onRestored();
}

bool LayoutControl::preWrite()
{
    // This class's justification hides the base member of the same name, hence the qualified
    // access. The base value is kept until postWrite, so each preWrite needs its postWrite before
    // the next one.
    windowJustification = Window::justification;
    Window::justification = justification;
    return Window::preWrite();
}

bool LayoutControl::postWrite()
{
    Window::justification = windowJustification;
    return Window::postWrite();
}

void LayoutControl::arrange()
{
    if (children.empty())
        return;
    // Filled by position, so the order must match LayoutArranger's fields; the final true is
    // shownOnly.
    const LayoutArranger arranger{hspacing, vspacing, hmargin, vmargin, true};
    switch (layoutKind) {
    case LayoutKind::tile:
        arranger.tile(laidOutChildren, size.x);
        break;
    case LayoutKind::horizontal:
        // Any other justification leaves the row's windows where they are.
        if (justification == Justification::left)
            arranger.row(laidOutChildren, hmargin);
        else if (justification == Justification::center)
            arranger.centredRow(laidOutChildren, size.x);
        else if (justification == Justification::right)
            arranger.rightRow(laidOutChildren, size.x);
        break;
    case LayoutKind::vertical:
        arranger.column(laidOutChildren);
        break;
    case LayoutKind::none:
        break;
    }
}

} // namespace vx
