#include "app/screens/TaskBar.h"

#include <algorithm>

namespace vx {

VX_REGISTER_PERSISTABLE(TaskBar)

std::shared_ptr<TaskBar>& TaskBar::current()
{
    static std::shared_ptr<TaskBar> bar;
    return bar;
}

void TaskBar::addTask(const std::string& title, bool blue, bool fixedTitle, const std::shared_ptr<Window>& window)
{
    tasks.push_back({title, blue, fixedTitle, window});
}

bool TaskBar::findTask(const std::string& title, Task& out) const
{
    const auto found = std::find_if(tasks.begin(), tasks.end(), [&](const Task& task) { return task.shownTitle() == title; });
    if (found == tasks.end())
        return false;
    out = *found;
    return true;
}

void TaskBar::closeAllTasks()
{
    for (const Task& task : tasks)
        if (task.window)
            task.window->close();
}

void TaskBar::dockToBottom(bool docked)
{
    if (!parent)
        return;
    parent->bottom = docked ? 0 : anchorUnset;
    parent->applyAnchors();
}

bool TaskBar::update(float dt, const platform::Rect& parentRect)
{
    std::erase_if(tasks, [](const Task& task) { return !task.window || task.window->removed; });
    return Window::update(dt, parentRect);
}

} // namespace vx
