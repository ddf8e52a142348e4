/*
 * Turns the dialog's clicks into runs of the undo, redo and undo-all actions and keeps the three
 * buttons in step with what those actions allow. The can() checks are made on restore, in each
 * update and after an undo or redo, so the dialog stores no button state of its own.
 */
#include "app/screens/UndoDialog.h"

#include "app/game/RedoEdit.h"
#include "app/game/UndoAll.h"
#include "app/game/UndoEdit.h"
#include "app/screens/EnableWindow.h"
#include "ui/WindowCommandType.h"

#include <tuple>

namespace vx {

VX_DEFINE_PERSISTABLE(UndoDialog)
VX_REGISTER_PERSISTABLE(UndoDialog)

bool UndoDialog::onRestored()
{
    findDescendant("undo", undo);
    findDescendant("redo", redo);
    findDescendant("undoAll", undoAll);
    updateButtons();
    return Window::onRestored();
}

bool UndoDialog::update(float seconds, const platform::Rect& parentRect)
{
    updateButtons();
    return Window::update(seconds, parentRect);
}

void UndoDialog::updateButtons()
{
    // The pairs refer to the member pointers without copying them. The actions are built anew on
    // each call, so no earlier answer is reused.
    const std::pair<const std::shared_ptr<Window>&, bool> buttons[] = {
        {undo, UndoEdit().can()},
        {redo, RedoEdit().can()},
        {undoAll, UndoAll().can()},
    };
    for (const auto& [button, on] : buttons)
        followRule(button, on);
}

void UndoDialog::onCommand(int type, const std::string& childName)
{
    if (type != WindowCommandType::click) {
        Window::onCommand(type, childName);
        return;
    }
    if (childName == "undoAll") {
        // The dialog's buttons follow the rules again below; a refusal changed nothing.
        std::ignore = UndoAll().run();
        close();
    } else if (childName == "undo") {
        std::ignore = UndoEdit().run();
        // Sets the looks at once instead of waiting for the next update.
        updateButtons();
    } else if (childName == "redo") {
        std::ignore = RedoEdit().run();
        updateButtons();
    } else if (childName == "close") {
        close();
    } else {
        Window::onCommand(type, childName);
    }
}

} // namespace vx
