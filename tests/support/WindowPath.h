#pragma once

// A window of the tree by path, as a player names what he sees: names from the top joined by "/",
// each found below the one before it ("reconnectDlg/quit"); a single name is searched in the
// whole tree. Null when any step is missing.

#include "ui/Window.h"
#include "ui/WindowManager.h"

#include <memory>
#include <sstream>
#include <string>

namespace vx::test {

inline std::shared_ptr<Window> findWindowByPath(const std::string& path)
{
    const std::shared_ptr<const Window> root = WindowManager::instance()->root();
    std::shared_ptr<Window> at;
    std::stringstream parts(path);
    std::string name;
    while (std::getline(parts, name, '/')) {
        std::shared_ptr<Window> next;
        if (!(at ? at->findDescendant(name, next) : root->findDescendant(name, next)))
            return nullptr;
        at = next;
    }
    return at;
}

} // namespace vx::test
