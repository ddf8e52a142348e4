#include "ui/MenuStack.h"

#include "brask/Trace.h"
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

void MenuStack::push(const std::shared_ptr<MenuBase>& page)
{
    if (!page) {
        Trace::print("menu stack: no page to push");
        return;
    }
    open(page);
}

void MenuStack::open(const std::shared_ptr<MenuBase>& page)
{
    if (!pages_.empty()) {
        const std::shared_ptr<MenuBase> top = pages_.back();
        top->clearPendingEvents();
        top->executeEvent("close");
    }
    pages_.push_back(page);
    placeBelowStrip(*page);
    page->setShown(true, false);
    windows_.addWindow(false, page);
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
        Trace::printChannels(TraceChannel::WindowEvents, "pop window %s", top->name.c_str());
        top->popRequested = false;
        pages_.pop_back();
        if (std::find(pages_.begin(), pages_.end(), top) == pages_.end()) {
            top->close();
        } else {
            // The same page lies further down the stack: it closes but stays in the tree.
            top->clearPendingEvents();
            top->executeEvent("close");
        }
        if (!pages_.empty())
            pages_.back()->setShown(true, false);
    } else if (next) {
        Trace::printChannels(TraceChannel::WindowEvents, "push window %s", next->name.c_str());
        open(next);
    }
}

void MenuStack::requestPop()
{
    update();
    if (!pages_.empty())
        pages_.back()->popRequested = true;
}

} // namespace vx
