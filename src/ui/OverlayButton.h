#pragma once

#include "ui/ButtonState.h"
#include "ui/Control.h"

#include <memory>

namespace vx {

// An image button: the picture is the window visual, and the state is shown by an overlay drawn
// over the picture and the children (none in the normal state). A press activates it: the
// "activate" event, then `clicked`, then command 0 to the parent.
class OverlayButton : public Control {
    VX_PERSISTABLE(OverlayButton)

public:
    static void bindFields(ObjectBinder<OverlayButton>& b);

    OverlayButton() = default;

    // The overlay is drawn at the parent's alpha: a fading button keeps its highlight.
    void render(std::vector<Matrix32>& transforms, const RenderContext& context, float parentAlpha) override;
    bool layout(const Vector2i& screenSize, const platform::Rect& parentRect) override;
    void setEnabled(bool enable) override;
    void onMouseOverStart() override;
    void onMouseOffStart() override;
    // The picture comes from definitions; a written button leaves it out.
    bool writesVisual() const override { return false; }
    // Consumed always; neither captures the mouse nor takes the focus.
    bool onMouseDown(bool& capture, bool& takeFocus) override;
    bool onMouseUp() override;

    // Stores the state only; the overlay follows at the next render.
    virtual void setState(ButtonState newState) { state = newState; }
    // When enabled: "activate", `clicked`, then command 0 to the parent.
    virtual void click();

    bool onRestored() override;

    ButtonState getState() const { return state; }
    bool isHovering() const { return hovering; }

    signal0 clicked;
    std::shared_ptr<WindowVisual> highlightedVisual;
    std::shared_ptr<WindowVisual> selectedVisual;
    std::shared_ptr<WindowVisual> disabledVisual;

protected:
    bool hovering = false;
    ButtonState state = ButtonState::enabled;
};

} // namespace vx
