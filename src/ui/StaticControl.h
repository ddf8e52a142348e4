#pragma once

#include "ui/Control.h"

#include <memory>

namespace vx {

// A picture with two looks, one while enabled and one while disabled; no input of its own. The
// window visual is one of the two, so a written control leaves `visual` out.
class StaticControl : public Control {
    VX_PERSISTABLE(StaticControl)

public:
    static void bindFields(ObjectBinder<StaticControl>& b);

    StaticControl() = default;

    bool layout(const Vector2i& screenSize, const platform::Rect& parentRect) override;
    // The look follows a change of the flag only: setting the flag it already has leaves alone a
    // visual that other code put on the control.
    void setEnabled(bool enable) override;
    bool writesVisual() const override { return false; }
    // Shows the look of the restored flag, then restores like every window ("open", controller).
    bool onRestored() override;

    std::shared_ptr<WindowVisual> enabledVisual;
    std::shared_ptr<WindowVisual> disabledVisual;
};

} // namespace vx
