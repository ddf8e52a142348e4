/*
 * Builds a message box from one of two definitions, chosen by kind. showMessageDialog makes the
 * box through makeMessageDialog and then adds it to the window manager. Both return null when no
 * box could be made, so callers must check the result.
 */
#include "ui/ShowMessageDialog.h"

#include "brask/io/PersistableFactory.h"
#include "ui/WindowManager.h"

namespace vx {

std::shared_ptr<MessageDialog> makeMessageDialog(int kind, const std::string& text, bool modal)
{
    const char* definition = nullptr;
    if (kind == messagekind::ok)
        definition = "ui/okMessageDialog";
    else if (kind == messagekind::okCancel)
        definition = "ui/okCancelMessageDialog";
    else
        return nullptr;
    std::shared_ptr<MessageDialog> dialog;
    if (!PersistableFactory::instance()->restore(definition, dialog) || !dialog)
        return nullptr;
    // A definition without a label still gives a working dialog, without the message.
    if (dialog->text) {
        dialog->text->setText(text);
        // Called after setText, so that it works with the new text.
        dialog->fitText();
    }
    // Layer and modality are set before the dialog is returned, so they are in place when
    // addWindow receives it.
    dialog->layer = WindowLayer::dialog;
    dialog->wantsModal = modal;
    return dialog;
}

std::shared_ptr<MessageDialog> showMessageDialog(int kind, const std::string& text, bool modal, const WindowScope& scope)
{
    std::shared_ptr<MessageDialog> dialog = makeMessageDialog(kind, text, modal);
    if (dialog)
        WindowManager::instance()->addWindow(false, dialog, scope);
    return dialog;
}

} // namespace vx
