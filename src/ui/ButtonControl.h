#pragma once

#include "ui/ButtonState.h"
#include "ui/Control.h"

#include <memory>

namespace vx {

// The plain push button: one of four looks by its state, activation on the press of the left
// button (the "activate" event, then command 0 to the parent), optional toggling (commands 10 and
// 11) and a tooltip window that opens after the mouse has rested on it. Input comes from the window
// manager only.
class ButtonControl : public Control {
    VX_PERSISTABLE(ButtonControl)

public:
    static void bindFields(ObjectBinder<ButtonControl>& b);

    ButtonControl() = default;

    bool layout(const Vector2i& screenSize, const platform::Rect& parentRect) override;
    // The visual also becomes the normal look.
    void setVisual(const std::shared_ptr<WindowVisual>& newVisual) override;
    void setEnabled(bool enable) override;
    void onMouseOverStart() override;
    void onMouseOffStart() override;
    // The look is always one of the state visuals, so a written button leaves `visual` out.
    bool writesVisual() const override { return false; }
    bool update(float seconds, const platform::Rect& parentRect) override;
    // Consumed always; neither captures the mouse nor takes the focus.
    bool onMouseDown(bool& capture, bool& takeFocus) override;
    bool onMouseUp() override;

    // Stores the state; shows its look when enabled (a missing look falls back to the normal one).
    virtual void setState(ButtonState newState);
    // Activates when enabled.
    virtual void click();
    // The "activate" event, then command 0 to the parent; subclasses replace it.
    virtual void activate();

    bool onRestored() override;
    bool preRestore() override;

    ButtonState getState() const { return state; }
    bool isHovering() const { return hovering; }
    bool isTooltipShown() const { return tooltipShown; }
    float getHoverTime() const { return hoverTime; }
    const std::shared_ptr<Window>& getTooltip() const { return tooltip; }

    std::shared_ptr<WindowVisual> highlightedVisual;
    std::shared_ptr<WindowVisual> selectedVisual;
    std::shared_ptr<WindowVisual> enabledVisual;
    std::shared_ptr<WindowVisual> disabledVisual;
    std::shared_ptr<Window> tooltip;
    bool toggle = false;
    float tooltipDelay = 0.2f;
    // Set by owners such as the radio bar: pressing a toggle button that is on leaves it on and
    // reports nothing.
    bool radioMode = false;

protected:
    bool isOn() const { return toggle && state == ButtonState::selected; }
    void showTooltip();
    void hideTooltip();

    bool hovering = false;
    bool tooltipShown = false;
    ButtonState state = ButtonState::enabled;
    float hoverTime = 0.0f;
};

} // namespace vx
