#pragma once

// The mission dialogs on screen closed without a pointer, for tests (and benchmarks) that drive
// the game through its windows' commands: a map's title dialog holds its first turn, a trigger's
// dialog the playback, until "close" is clicked.

#include "app/screens/InGameDlg.h"
#include "ui/WindowCommandType.h"
#include "ui/WindowManager.h"

#include <memory>

namespace vx::test {

// The mission dialogs on screen told "close", as their button tells them, for tests that drive
// the game without the bench's pointer; how many.
inline int closeShownMissionDialogs()
{
    int closed = 0;
    const auto children = WindowManager::instance()->root()->getChildren();
    for (const auto& window : children) {
        const auto dialog = std::dynamic_pointer_cast<InGameDlg>(window);
        if (dialog && dialog->show && !dialog->removeOnClose) {
            dialog->onCommand(WindowCommandType::click, "close");
            ++closed;
        }
    }
    return closed;
}

} // namespace vx::test
