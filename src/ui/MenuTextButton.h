#pragma once

#include "ui/ButtonState.h"
#include "ui/TextControl.h"

#include <memory>

namespace vx {

// A text that behaves as a button: instead of state looks it has one font per state, and the
// text is drawn again with the state's font at every change. It activates on the press (the
// "activate" event, then command 0 to the parent). The state disabled blocks all mouse handling;
// the enabled flag blocks only the activation.
class MenuTextButton : public TextControl {
    VX_PERSISTABLE(MenuTextButton)

public:
    static void bindFields(ObjectBinder<MenuTextButton>& b);

    MenuTextButton() = default;

    void setEnabled(bool enable) override;
    void onMouseOverStart() override;
    void onMouseOffStart() override;
    // Consumed always; neither captures the mouse nor takes the focus.
    bool onMouseDown(bool& capture, bool& takeFocus) override;
    bool onMouseUp() override;

    virtual void activate();
    // Stores the state and draws the text with its font; the enabled flag is not consulted.
    virtual void setState(ButtonState newState);

    bool onRestored() override;

    ButtonState getState() const { return state; }
    bool isHovering() const { return hovering; }

    std::shared_ptr<Font> enabledFont;
    std::shared_ptr<Font> highlightedFont;
    std::shared_ptr<Font> selectedFont;
    std::shared_ptr<Font> disabledFont;

protected:
    ButtonState state = ButtonState::enabled;
    bool hovering = false;
};

} // namespace vx
