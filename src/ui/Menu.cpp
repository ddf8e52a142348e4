/*
 * Lines up the items of a menu, sizes the menu to them and hands them to the window tree.
 * Restoring runs arrangeItems, then makes each item a child, then lets Window finish; findItem
 * searches the same list, and empty entries are skipped throughout.
 */
#include "ui/Menu.h"

#include <algorithm>

namespace vx {

VX_DEFINE_PERSISTABLE(Menu)
VX_REGISTER_PERSISTABLE(Menu)

void Menu::bindFields(ObjectBinder<Menu>& b)
{
    b.bind("horizontal", &Menu::horizontal).bind("spacing", &Menu::spacing).bind("items", &Menu::items).base<Window>();
}

bool Menu::findItem(const std::string& itemName, std::shared_ptr<Control>& out) const
{
    for (const auto& item : items) {
        if (item && item->name == itemName) {
            out = item;
            return true;
        }
    }
    return false;
}

void Menu::arrangeItems()
{
    for (const auto& item : items)
        if (item)
            item->fitToContent();
    int32_t run = 0;
    int32_t across = 0;
    for (const auto& item : items) {
        if (!item)
            continue;
        if (horizontal) {
            across = std::max(across, item->size.y);
            item->position = {run, 0};
            item->resetTransform();
            run += item->size.x + spacing;
        } else {
            across = std::max(across, item->size.x);
            item->position = {0, run};
            item->resetTransform();
            run += item->size.y + spacing;
        }
    }
    // Two items 20 wide and 10 high with spacing 4 make a row of 48 by 10, or a column of 20 by 30
    // (a run of 28 plus 2).
    size = horizontal ? Vector2i{run, across} : Vector2i{across, run + 2};
    resetTransform();
}

bool Menu::onRestored()
{
    arrangeItems();
    for (const auto& item : items)
        if (item)
            addChild(false, item);
    return Window::onRestored();
}

} // namespace vx
