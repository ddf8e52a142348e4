#pragma once

#include "brask/ui/HasSlots.h"
#include "brask/ui/Window.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// The strip of the online client's long-lived windows (child "taskbar" of "ui/taskbar/taskbar"):
// one task for each, the chat rooms the server adds the player to among them. The game docks
// its parent panel to the bottom edge while a game is shown.
class TaskBar : public Window, public has_slots {
    VX_PERSISTABLE(TaskBar)

public:
    struct Task {
        std::string title;
        bool blue = false;
        // The title stays as given; otherwise it follows the window's name.
        bool fixedTitle = false;
        std::shared_ptr<Window> window;

        std::string shownTitle() const { return fixedTitle || !window ? title : window->name; }
    };

    static void bindFields(ObjectBinder<TaskBar>& b) { b.base<Window>(); }

    TaskBar() = default;

    // The task bar on screen; empty while none is.
    static std::shared_ptr<TaskBar>& current();

    void addTask(const std::string& title, bool blue, bool fixedTitle, const std::shared_ptr<Window>& window);
    // The first task showing the title; false when there is none.
    bool findTask(const std::string& title, Task& out) const;
    // Closes the window of every task for good.
    void closeAllTasks();
    // Docks the bar's parent panel to the bottom edge of the screen, or lets it go again.
    void dockToBottom(bool docked);

    // Drops the tasks whose windows went for good, then the ordinary update.
    bool update(float dt, const platform::Rect& parentRect) override;

    std::vector<Task> tasks;
};

} // namespace vx
