#pragma once

#include "ui/OverlayButton.h"
#include "ui/TextControl.h"
#include "ui/Window.h"

#include <cstdint>
#include <memory>

namespace vx {

// One unit for sale in the unit menu: an image button with a description, a cost text and an
// icon. Its name is the unit kind's ("infantry"); `costValue` is its price in gold.
class UnitMenuItem : public OverlayButton {
    VX_PERSISTABLE(UnitMenuItem)

public:
    template <BinderOf<UnitMenuItem> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("desc", &UnitMenuItem::desc)
            .bind("cost", &UnitMenuItem::cost)
            .bind("icon", &UnitMenuItem::icon)
            .template base<OverlayButton>();
    }

    UnitMenuItem() = default;
    // A copy (an item made from the menu's prototype) gets texts and an icon of its own, so that
    // filling one item leaves the prototype and the other items alone; it is restored again to
    // take them as children.
    UnitMenuItem(const UnitMenuItem& other);

    // Adds the parts the definition has, then the button's restore; the button starts normal.
    bool onRestored() override;

    std::shared_ptr<TextControl> desc;
    std::shared_ptr<TextControl> cost;
    std::shared_ptr<Window> icon;
    int32_t costValue = 0;
};

} // namespace vx
