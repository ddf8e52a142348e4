#pragma once

#include "ui/Window.h"

#include <memory>

namespace vx {

// Shows a fraction by the width of its child `bar`: as high as the control, as wide as the
// control's width times the fraction. The fraction is not clamped, so above 1 the bar overhangs.
// Copies share the bar with their source, as windows share children.
class ProgressBarControl : public Window {
    VX_PERSISTABLE(ProgressBarControl)

public:
    static void bindFields(ObjectBinder<ProgressBarControl>& b);

    ProgressBarControl() = default;

    // Lays out, sizes the bar to the fraction, then lays out again to place the sized bar; the
    // result is the first layout's.
    bool layout(const Vector2i& screenSize, const platform::Rect& parentRect) override;
    // Sizes the bar at once, without a layout.
    void setProgress(float fraction);
    // Adds the bar as the last child.
    bool onRestored() override;

    // The bar width for a control width and fraction: a fraction that is not finite (hit points
    // over a zero maximum) counts as 0, and a product beyond the int range is held at its edge.
    static int barWidth(int controlWidth, float fraction);

    float progress = 0.0f;
    std::shared_ptr<Window> bar;

private:
    void sizeBar();
};

} // namespace vx
