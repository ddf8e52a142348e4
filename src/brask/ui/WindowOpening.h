#pragma once

#include "brask/ui/MenuBase.h"
#include "brask/ui/Window.h"
#include "brask/ui/WindowLayer.h"

#include <memory>
#include <string>

namespace vx {

// Restores a window definition ("ui/main/undoDialog"), puts it on the layer and adds it to the
// window manager after its layer's other windows; an empty pointer, with nothing added, when the
// definition cannot be restored (the factory traces why). The window tree owns the window too.
std::shared_ptr<Window> createWindow(const std::string& definitionName, WindowLayer layer);

// Restores a menu page from a definition ("ui/login") without opening it: the caller pushes it on
// the menu stack. False, with out left alone, when the definition cannot be restored as a page.
bool restoreDefinedObject(const std::string& definitionName, std::shared_ptr<MenuBase>& out);

} // namespace vx
