/*
 * Opens a dialog by restoring its definition, giving it the opener's current layer and adding it
 * to the window manager. install() must run first for the world to reach an opener.
 */
#include "app/screens/InGameDialogOpener.h"

#include "app/screens/InGameDlg.h"
#include "brask/Trace.h"
#include "brask/io/PersistableFactory.h"
#include "ui/WindowManager.h"

namespace vx {

namespace {
// Weak, so it keeps no opener alive: once the last owner lets go, installed() gives null.
std::weak_ptr<InGameDialogOpener> installedOpener;
}

InGameDialogOpener::InGameDialogOpener(WindowLayer layer_, const WindowScope& scope, WindowManager* windows)
    : layer(layer_), scope_(scope), windows_(windows)
{
}

std::shared_ptr<InGameDialogOpener> InGameDialogOpener::install(WindowLayer layer, const WindowScope& scope,
                                                                WindowManager* windows)
{
    auto opener = std::make_shared<InGameDialogOpener>(layer, scope, windows);
    InGameDialogs::instance()->setOpener(opener);
    installedOpener = opener;
    return opener;
}

std::shared_ptr<InGameDialogOpener> InGameDialogOpener::installed()
{
    return installedOpener.lock();
}

std::shared_ptr<InGameDialog> InGameDialogOpener::open(const std::string& definitionName)
{
    std::shared_ptr<InGameDlg> dialog;
    if (!PersistableFactory::instance()->restore(definitionName, dialog) || !dialog) {
        Trace::print("unable to open in-game dialog %s", definitionName.c_str());
        return nullptr;
    }
    // Copied at each open, before the manager receives the dialog: changing the opener's layer
    // later leaves dialogs already open where they are.
    dialog->layer = layer;
    (windows_ ? *windows_ : *WindowManager::instance()).addWindow(true, dialog, scope_);
    return dialog;
}

} // namespace vx
