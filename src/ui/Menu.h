#pragma once

#include "ui/Control.h"
#include "ui/Window.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// A container that lines up its items in one row or one column with a fixed gap after each and
// sizes itself to them; items that fit themselves to their content are fitted first. Items
// report their clicks to the menu as commands with their names, which travel on to its owner.
// A menu is arranged at restore; later changes take another arrangeItems.
class Menu : public Window {
    VX_PERSISTABLE(Menu)

public:
    static void bindFields(ObjectBinder<Menu>& b);

    Menu() = default;

    // The first item of the name (exact); out is left alone when there is none.
    bool findItem(const std::string& itemName, std::shared_ptr<Control>& out) const;
    // Fits, places and sizes: the running sum keeps the gap after the last item, and a column is
    // two pixels taller still.
    void arrangeItems();

    bool onRestored() override;

    bool horizontal = false;
    int32_t spacing = 0;
    std::vector<std::shared_ptr<Control>> items;
};

} // namespace vx
