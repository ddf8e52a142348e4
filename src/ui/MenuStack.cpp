#include "ui/MenuStack.h"

#include "brask/Trace.h"
#include "ui/ActingWindows.h"
#include "ui/WindowManager.h"

#include <algorithm>

namespace vx {

MenuStack::MenuStack()
    : windows_(*WindowManager::instance())
{
}

MenuStack::MenuStack(WindowManager& windows)
    : windows_(windows)
{
}

void MenuStack::push(const std::shared_ptr<MenuBase>& page, const WindowScope& scope)
{
    if (!page) {
        Trace::print("menu stack: no page to push");
        return;
    }
    open(page, scope);
}

void MenuStack::open(const std::shared_ptr<MenuBase>& page, const WindowScope& scope)
{
    if (!pages_.empty()) {
        const std::shared_ptr<MenuBase> top = pages_.back();
        top->clearPendingEvents();
        top->executeEvent("close");
    }
    pages_.push_back(page);
    scopes_.push_back(scope);
    placeBelowStrip(*page);
    page->setShown(true, false);
    windows_.addWindow(false, page, scope);
}

void MenuStack::keepTopStrip(int32_t height)
{
    if (height == topStrip_)
        return;
    topStrip_ = height;
    for (const std::shared_ptr<MenuBase>& page : pages_) {
        placeBelowStrip(*page);
        if (page->getParent())
            windows_.layoutOnScreen(*page);
    }
}

void MenuStack::placeBelowStrip(MenuBase& page) const
{
    const int32_t before = page.topStripKept;
    if (before == topStrip_)
        return;
    page.topStripKept = topStrip_;
    if (page.top != Window::anchorUnset)
        page.top += topStrip_ - before;
    else if (page.bottom != Window::anchorUnset)
        return; // held by the bottom edge, which the strip leaves alone
    else if (page.vjustification == VJustification::center || page.vjustification == VJustification::visualCenter)
        page.vjustificationOffset += topStrip_ / 2 - before / 2; // centred in what is left
    else
        page.position.y += topStrip_ - before;
}

void MenuStack::update()
{
    if (pages_.empty())
        return;
    const std::shared_ptr<MenuBase> top = pages_.back();
    std::shared_ptr<MenuBase> next;
    const bool pop = top->pushRequested ? top->takeRequest(next) : top->popRequested;

    if (pop) {
        // A page requested in the same frame is dropped.
        popTop(true);
        // Pages asked to go with it go now too: none of them is shown on the way down.
        while (!pages_.empty() && pages_.back()->popRequested) {
            std::shared_ptr<MenuBase> dropped;
            pages_.back()->takeRequest(dropped);
            popTop(false);
        }
        if (!pages_.empty())
            pages_.back()->setShown(true, false);
    } else if (next) {
        Trace::printChannels(TraceChannel::WindowEvents, "push window %s", next->name.c_str());
        // The page that asked opens it, though a frame later. A page asked for by a page's button
        // (its definition names it) belongs to what the asking page belongs to.
        const ActingWindows::Scope acting(*top);
        const WindowScope scope = scopes_.back();
        open(next, scope);
    }
}

void MenuStack::popTop(bool shown)
{
    const std::shared_ptr<MenuBase> top = pages_.back();
    Trace::printChannels(TraceChannel::WindowEvents, "pop window %s", top->name.c_str());
    top->popRequested = false;
    pages_.pop_back();
    scopes_.pop_back();
    if (std::find(pages_.begin(), pages_.end(), top) == pages_.end()) {
        // A covered page is hidden and runs no close of its own: it leaves the tree at once.
        if (shown)
            top->close();
        else
            top->markRemoved();
    } else {
        // The same page lies further down the stack: it closes but stays in the tree.
        top->clearPendingEvents();
        top->executeEvent("close");
    }
}

void MenuStack::requestPop()
{
    update();
    if (!pages_.empty())
        pages_.back()->popRequested = true;
}

void MenuStack::requestPopThrough(const std::shared_ptr<MenuBase>& page)
{
    const auto found = std::find(pages_.begin(), pages_.end(), page);
    for (auto it = found; it != pages_.end(); ++it)
        (*it)->popRequested = true;
}

void MenuStack::popThrough(const std::shared_ptr<MenuBase>& page)
{
    const auto found = std::find(pages_.begin(), pages_.end(), page);
    if (found == pages_.end())
        return;
    const auto kept = static_cast<size_t>(found - pages_.begin());
    // Only the top page is shown; a request any of them made goes with it.
    bool shown = true;
    while (pages_.size() > kept) {
        std::shared_ptr<MenuBase> dropped;
        pages_.back()->takeRequest(dropped);
        popTop(shown);
        shown = false;
    }
    if (!pages_.empty())
        pages_.back()->setShown(true, false);
}

} // namespace vx
