#pragma once

#include "ui/Window.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vx {

// The base of the full-screen pages that the MenuStack shows one at a time. A page never replaces
// itself while it handles one of its own events: it asks, and the stack carries the request out
// at its next update. Page classes bind Window's keys as their base; a plain MenuBase is the empty
// page shown while a game loads.
class MenuBase : public Window {
public:
    // Asks for the page to be pushed; an empty page asks for nothing. Of two requests before the
    // stack's next update the second wins.
    void requestPush(const std::shared_ptr<MenuBase>& page);
    // Restores the page from a definition ("ui/onlineMenu") and asks for it; a definition that
    // does not restore as a page asks for nothing and leaves an earlier request as it was.
    void requestPush(const std::string& definitionName);
    // Hands the requested page out and clears the push request; answers whether a pop was asked
    // for as well.
    bool takeRequest(std::shared_ptr<MenuBase>& page);

    bool pushRequested = false;
    bool popRequested = false;
    std::shared_ptr<MenuBase> requestedPage;
    // How far down the stack moved the page to clear a strip along the screen's top.
    int32_t topStripKept = 0;
};

} // namespace vx
