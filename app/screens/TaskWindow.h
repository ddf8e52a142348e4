#pragma once

#include "brask/HasSlots.h"
#include "brask/Signal.h"
#include "ui/TextWindowButton.h"

#include <memory>

namespace vx {

// One tab of the task bar ("ui/taskbar/blueTaskWindow" or "ui/taskbar/yellowTaskWindow"): the
// handle of one long-lived window (the player finder, a chat window). A click shows or hides the
// window; the tab's text follows the window's name unless it is fixed; the tab flashes when its
// hidden window asks for attention (the game's main window flashes at every such request); and
// the tab closes itself once its window is gone for good.
class TaskWindow : public TextWindowButton, public has_slots {
    VX_PERSISTABLE(TaskWindow)

public:
    template <BinderOf<TaskWindow> Binder>
    static void bindFields(Binder& b) { b.template base<TextWindowButton>(); }

    TaskWindow() = default;
    // Keeps the window and the title rule; the copy's `resized` starts without connections.
    TaskWindow(const TaskWindow& other);

    // Keeps the window and listens to its attention requests.
    void setWindow(const std::shared_ptr<Window>& newWindow);
    const std::shared_ptr<Window>& getWindow() const { return window; }

    // Shows the window when hidden (the tab stops flashing) and hides it when shown, then
    // activates as any window button does.
    void click() override;
    // Closes the tab when its window has gone, takes a new window name as its text and refits.
    bool update(float seconds, const platform::Rect& parentRect) override;
    void onAttention();

    // After the tab took a new text and was refitted.
    signal0 resized;
    bool tracksWindowName = true;

private:
    std::shared_ptr<Window> window;
};

} // namespace vx
