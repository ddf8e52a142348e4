#pragma once

#include "ui/Window.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// The paged mission briefing of the root screen: the page images of the mission, the page on
// show and the buttons "previous", "next" and "briefingClose". The root screen opens, minimises
// and hides it; the offline mission start fills it.
class Briefing : public Window {
    VX_PERSISTABLE(Briefing)

public:
    template <BinderOf<Briefing> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    Briefing() = default;

    // Shows the page at pageIndex as the panel's picture (a 1024 x 1024 texture, its top-left
    // part the panel's size) and enables the paging buttons there are pages for.
    void showPage();

    // Clicks on "previous" and "next" turn the page; everything else, "briefingClose" included,
    // goes to the parent, which minimises the panel.
    void onCommand(int type, const std::string& childName) override;
    // Finds the three buttons and fits each to its caption.
    bool onRestored() override;

    std::vector<std::string> pages;
    int32_t pageIndex = 0;
    std::shared_ptr<Window> previous;
    std::shared_ptr<Window> next;
    std::shared_ptr<Window> briefingClose;
};

} // namespace vx
