#include "ui/ShowMessageDialog.h"

#include "brask/io/PersistableFactory.h"
#include "ui/WindowManager.h"

namespace vx {

std::shared_ptr<MessageDialog> showMessageDialog(int kind, const std::string& text, bool modal, bool addToScreen)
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
        dialog->fitText();
    }
    dialog->layer = WindowLayer::dialog;
    dialog->wantsModal = modal;
    if (addToScreen)
        WindowManager::instance()->addWindow(false, dialog);
    return dialog;
}

} // namespace vx
