#pragma once

#include "ui/Control.h"
#include "ui/WindowButtonState.h"

#include <memory>

namespace vx {

// A button whose looks are child windows named "enabled", "disabled", "highlight", "selected" and
// optionally "flash": every state change opens the windows of the new state and closes the
// others through their "open" and "close" events, so changes can fade or slide. It activates on
// the press (the "activate" event, then command 0 through its own onCommand), can stay selected
// (sticky, for radio groups), can flash (the normal and "flash" windows alternate every half
// second) and may own a tooltip window. Being disabled is a state: the enabled flag is unused.
class WindowButton : public Control {
    VX_PERSISTABLE(WindowButton)

public:
    static void bindFields(ObjectBinder<WindowButton>& b);

    WindowButton() = default;

    // Returns to enabled when hidden while highlighted or (not sticky) selected; the children
    // are not told.
    void onHidden() override;
    // False disables; true enables unless selected. The flag is not stored.
    void setEnabled(bool enable) override;
    void onMouseOverStart() override;
    void onMouseOffStart() override;
    bool update(float seconds, const platform::Rect& parentRect) override;
    // Consumed always; neither captures the mouse nor takes the focus.
    bool onMouseDown(bool& capture, bool& takeFocus) override;
    bool onMouseUp() override;

    // Activates unless disabled.
    virtual void click();
    // The "activate" event, command 0 with the name through onCommand, then "pressed <name>".
    virtual void activate();

    // Opens the windows of the state and closes the others, all of them on every call.
    void setState(WindowButtonState newState);
    // Starts or stops the alternation of the normal and "flash" windows; nothing without one.
    void setFlashing(bool on);

    bool onRestored() override;

    WindowButtonState getState() const { return state; }
    bool isHovering() const { return hovering; }
    bool isTooltipShown() const { return tooltipShown; }
    bool isFlashing() const { return flashing; }
    float getHoverTime() const { return hoverTime; }

    std::shared_ptr<Window> tooltip;
    float tooltipDelay = 0.5f;
    bool sticky = false;

protected:
    // A state window is missing only in a faulty definition; such a window is skipped.
    static void openWindow(const std::shared_ptr<Window>& window);
    static void closeWindow(const std::shared_ptr<Window>& window);
    void flashStep();
    void showTooltip();
    void hideTooltip();

    WindowButtonState state = WindowButtonState::enabled;
    std::shared_ptr<Window> selectedWindow;
    std::shared_ptr<Window> enabledWindow;
    std::shared_ptr<Window> disabledWindow;
    std::shared_ptr<Window> highlightWindow;
    std::shared_ptr<Window> flashWindow;
    std::shared_ptr<Window> normalWindow;
    std::shared_ptr<Window> flashFirst;
    std::shared_ptr<Window> flashSecond;
    bool hovering = false;
    bool tooltipShown = false;
    float hoverTime = 0.0f;
    bool flashing = false;
    float flashTimer = 0.0f;
};

} // namespace vx
