/*
 * Tracks windows by weak pointer together with a scope, and closes those whose scope the caller
 * says has ended. Holding goes through release, and release through a purge of dead entries, so
 * the list has one entry per window. Bulk closing splits the list first and only then runs window
 * code, ending in one helper that picks between a menu pop request and a direct close.
 */
#include "app/game/HeldWindows.h"

#include "ui/MenuBase.h"
#include "ui/MenuStack.h"
#include "ui/Window.h"

#include <algorithm>

namespace vx {

void HeldWindows::hold(const std::shared_ptr<Window>& window, const WindowScope& scope)
{
    // Runs for a null window too, where it only purges dead entries.
    release(window);
    if (window)
        held_.push_back({window, scope});
}

void HeldWindows::release(const std::shared_ptr<Window>& window)
{
    forgetClosed();
    std::erase_if(held_, [&](const Held& h) { return h.window.lock() == window; });
}

size_t HeldWindows::openCount() const
{
    return static_cast<size_t>(std::count_if(held_.begin(), held_.end(), [](const Held& h) {
        const auto window = h.window.lock();
        // A window with removeOnClose set is not counted, matching close(), which leaves such a
        // window alone.
        return window && !window->isRemovedInTree() && !window->removeOnClose;
    }));
}

void HeldWindows::forgetClosed()
{
    std::erase_if(held_, [](const Held& h) {
        const auto window = h.window.lock();
        return !window || window->isRemovedInTree();
    });
}

void HeldWindows::closeWhere(const std::function<bool(const WindowScope&)>& ending, bool pagesFirst)
{
    // Strong pointers keep the picked windows alive while the callbacks below run.
    std::vector<std::shared_ptr<Window>> closing;
    std::vector<Held> kept;
    for (Held& h : held_) {
        const auto window = h.window.lock();
        if (!window || window->isRemovedInTree())
            continue;
        if (ending(h.scope))
            closing.push_back(window);
        else
            kept.push_back(std::move(h));
    }
    // Settled before any window code runs, so a hold or release made from onHidden or a close
    // changes the new list, not one being walked.
    held_ = std::move(kept);
    if (pagesFirst) {
        const auto& pages = MenuStack::instance()->pages();
        for (const std::shared_ptr<Window>& window : closing)
            if (std::find(pages.begin(), pages.end(), window) != pages.end() && window->isShownInTree())
                window->onHidden();
    }
    for (const std::shared_ptr<Window>& window : closing)
        close(*window);
}

void HeldWindows::close(Window& window)
{
    if (window.removeOnClose || !window.getParent())
        return;
    // A page of the menus goes the menus' way: from the top, with the pages over it.
    const auto& pages = MenuStack::instance()->pages();
    const auto page = std::find_if(pages.begin(), pages.end(), [&](const auto& p) { return p.get() == &window; });
    if (page != pages.end())
        (*page)->popRequested = true;
    else
        window.close();
}

} // namespace vx
