#pragma once

#include "ui/WindowLayer.h"
#include "ui/WindowScope.h"
#include "world/services/InGameDialogs.h"

#include <memory>
#include <string>

namespace vx {

class WindowManager;

// The client's way of opening the world's in-game dialogs (playback messages, the turns' mission
// dialogs): restores the definition as an InGameDlg and adds it in front of the window tree on its
// window layer. Mission dialogs open on the dialog layer; while the deck page is up they open on
// the system layer, above it. Each dialog belongs to the opener's scope.
class InGameDialogOpener : public InGameDialogs::Opener {
public:
    // Dialogs go to the window manager's instance() unless a test gives its own.
    InGameDialogOpener(WindowLayer layer, const WindowScope& scope, WindowManager* windows = nullptr);

    // Makes an opener on the layer and installs it as the world's; returns it so that the layer
    // can be changed.
    static std::shared_ptr<InGameDialogOpener> install(WindowLayer layer, const WindowScope& scope,
                                                       WindowManager* windows = nullptr);
    // The opener last made by install, while the world still holds it (null otherwise).
    static std::shared_ptr<InGameDialogOpener> installed();

    std::shared_ptr<InGameDialog> open(const std::string& definitionName) override;

    WindowLayer layer;

private:
    WindowScope scope_;
    WindowManager* windows_;
};

} // namespace vx
