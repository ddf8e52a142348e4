#pragma once

#include "brask/ui/Window.h"

#include <string>
#include <vector>

namespace vx {

// The paged mission briefing of the root screen: the page images of the mission and the page on
// show. The root screen opens, minimises and hides it; the offline mission start fills it.
class Briefing : public Window {
    VX_PERSISTABLE(Briefing)

public:
    static void bindFields(ObjectBinder<Briefing>& b) { b.base<Window>(); }

    Briefing() = default;

    // Shows the page at currentPage as the panel's picture (a 1024 x 1024 texture, its top-left
    // part the panel's size) and enables the paging buttons there are pages for.
    void showPage();

    std::vector<std::string> pages;
    int32_t currentPage = 0;
};

} // namespace vx
