#include "app/screens/UndoDialog.h"

#include "app/game/GameStateFunctions.h"
#include "app/game/UndoStack.h"
#include "ui/WindowCommandType.h"

namespace vx {

VX_DEFINE_PERSISTABLE(UndoDialog)
VX_REGISTER_PERSISTABLE(UndoDialog)

bool UndoDialog::onRestored()
{
    findDescendant("undo", undo);
    findDescendant("redo", redo);
    updateButtons();
    return Window::onRestored();
}

void UndoDialog::updateButtons()
{
    const UndoStack& stack = *UndoStack::instance();
    if (undo)
        undo->setEnabled(stack.undoCount() > 0);
    if (redo)
        redo->setEnabled(stack.redoCount() > 0);
}

void UndoDialog::onCommand(int type, const std::string& childName)
{
    if (type != WindowCommandType::click) {
        Window::onCommand(type, childName);
        return;
    }
    if (childName == "undoAll") {
        resetEditState();
        close();
    } else if (childName == "undo" || childName == "redo") {
        UndoStack& stack = *UndoStack::instance();
        if (childName == "undo")
            stack.undoNewest();
        else
            stack.redoNewest();
        updateButtons();
    } else if (childName == "close") {
        close();
    } else {
        Window::onCommand(type, childName);
    }
}

} // namespace vx
