/*
 * Ties a tab to its window by holding a shared pointer to it, polling its name and removal in
 * every update, and listening to its attention signal.
 */
#include "app/screens/TaskWindow.h"

#include "platform/FlashMainWindow.h"

namespace vx {

VX_DEFINE_PERSISTABLE(TaskWindow)
VX_REGISTER_PERSISTABLE(TaskWindow)

TaskWindow::TaskWindow(const TaskWindow& other)
    : TextWindowButton(other)
    , has_slots()
    , tracksWindowName(other.tracksWindowName)
    , window(other.window)
{
}

void TaskWindow::setWindow(const std::shared_ptr<Window>& newWindow)
{
    window = newWindow;
    if (window)
        window->attention.connect(this, &TaskWindow::onAttention);
}

void TaskWindow::click()
{
    if (window) {
        // Not immediate: the window's "open" or "close" event runs.
        window->setShown(!window->show, false);
        if (window->show)
            setFlashing(false);
    }
    TextWindowButton::click();
}

bool TaskWindow::update(float seconds, const platform::Rect& parentRect)
{
    if (window && window->isRemovedInTree() && !removeOnClose)
        close();
    // Text, fit, then signal: the bar lays out its row from the tab's width, so the width must be
    // final before resized goes out.
    if (window && tracksWindowName && window->name != getText()) {
        setText(window->name);
        fitToContent();
        resized.emit();
    }
    return TextWindowButton::update(seconds, parentRect);
}

void TaskWindow::onAttention()
{
    if (window && !window->isShownInTree()) {
        setFlashing(true);
        platform::flashMainWindow();
    }
    platform::flashMainWindow();
}

} // namespace vx
