#pragma once

#include "ui/Window.h"

#include <memory>

namespace vx {

class WindowManager;

// The screen: the window at the top of the tree, whose children are the top-level windows. Only
// its window manager makes one and links under it, each window with the scope it belongs to
// (WindowManager::addWindow); a window's own addChild refuses to link under it, and the manager
// hands it out to nobody else but as a read-only view.
class RootWindow final : public Window {
public:
    RootWindow(const RootWindow&) = delete;

private:
    friend class WindowManager;

    RootWindow() = default;

    void link(bool atFront, const std::shared_ptr<Window>& window) { linkChild(atFront, window); }
    bool isTreeRoot() const override { return true; }
};

} // namespace vx
