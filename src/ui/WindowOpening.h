#pragma once

#include "brask/io/PersistableFactory.h"
#include "ui/MenuBase.h"
#include "ui/Window.h"
#include "ui/WindowLayer.h"
#include "ui/WindowManager.h"
#include "ui/WindowScope.h"

#include <memory>
#include <string>

namespace vx {

// Restores a window definition as a T ("ui/awardsDlg" as an AwardsDlg), puts it on the layer and
// adds it to the window manager after its layer's other windows (it takes the focus when it wants
// it); an empty pointer, with nothing added, when the definition cannot be restored as a T (the
// factory traces why). The window tree owns the window too, so it stays open when the caller
// lets go of the pointer. The scope is what the window belongs to (see WindowScope).
template <class T>
std::shared_ptr<T> openDialog(const std::string& definitionName, const WindowScope& scope,
                              WindowLayer layer = WindowLayer::dialog)
{
    std::shared_ptr<T> window;
    if (!PersistableFactory::instance()->restore(definitionName, window) || !window)
        return nullptr;
    window->layer = layer;
    WindowManager::instance()->addWindow(false, window, scope);
    return window;
}

// openDialog on the system layer, above every dialog (the awards dialog of any player).
template <class T = Window>
std::shared_ptr<T> openSystemWindow(const std::string& definitionName, const WindowScope& scope)
{
    return openDialog<T>(definitionName, scope, WindowLayer::system);
}

// openDialog for a plain window ("ui/main/menuBackground" on the background layer).
std::shared_ptr<Window> createWindow(const std::string& definitionName, WindowLayer layer, const WindowScope& scope);

// Opens a window definition as a top-level window: its queued events dropped, shown (alpha 1,
// the parent told with command 13 when it has one), its "open" event run, added to the window
// manager with the scope. False, with nothing on screen, when the definition cannot be restored.
bool openWindowByPath(const std::string& path, const WindowScope& scope);

// Restores a menu page from a definition ("ui/login") without opening it: the caller pushes it on
// the menu stack. False, with out left alone, when the definition cannot be restored as a page.
bool restoreDefinedObject(const std::string& definitionName, std::shared_ptr<MenuBase>& out);

} // namespace vx
