#pragma once

#include "ui/Font.h"
#include "brask/HasSlots.h"
#include "ui/OverlayButton.h"
#include "brask/Signal.h"
#include "ui/TextControl.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vx {

// One unit button of the purchase menu: the unit's name, description, cost and icon. Its window
// name is the unit's name, which its three signals carry.
class UnitMenuItem2 : public OverlayButton, public has_slots {
    VX_PERSISTABLE(UnitMenuItem2)

public:
    template <BinderOf<UnitMenuItem2> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("unitName", &UnitMenuItem2::unitName)
            .bind("desc", &UnitMenuItem2::desc)
            .bind("cost", &UnitMenuItem2::cost)
            .bind("icon", &UnitMenuItem2::icon)
            .template base<OverlayButton>();
    }

    UnitMenuItem2() = default;

    // The cost in the given font, "%d".
    void setCost(int32_t value, const std::shared_ptr<Font>& font);
    void setIcon(const std::shared_ptr<WindowVisual>& visual);

    void onMouseOverStart() override;
    void onMouseOffStart() override;
    // The texts and the icon that are present join the tree; the button starts in its normal state.
    bool onRestored() override;

    signal1<const std::string&> hovered;
    signal1<const std::string&> unhovered;
    signal1<const std::string&> clicked;
    int32_t costValue = 0;
    std::shared_ptr<TextControl> unitName;
    std::shared_ptr<TextControl> desc;
    std::shared_ptr<TextControl> cost;
    std::shared_ptr<Window> icon;

private:
    void onButtonClicked();
};

} // namespace vx
