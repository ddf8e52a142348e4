#pragma once

#include "app/screens/UnitMenuItem2.h"
#include "ui/Font.h"
#include "brask/HasSlots.h"
#include "brask/Signal.h"
#include "ui/Window.h"
#include "ui/WindowVisual.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class Unit;

// The purchase window's column of unit buttons, one per name of the seller's purchase list. Costs
// the player's gold does not reach are drawn in isfFont, the others in costFont. The buttons'
// pointer and click events come out as signals that carry the unit itself.
class UnitMenu2 : public Window, public has_slots {
    VX_PERSISTABLE(UnitMenu2)

public:
    template <BinderOf<UnitMenu2> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("prototype", &UnitMenu2::prototype)
            .bind("iconVisuals", &UnitMenu2::iconVisuals)
            .bind("costFont", &UnitMenu2::costFont)
            .bind("isfFont", &UnitMenu2::isfFont)
            .template base<Window>();
    }

    static constexpr const char* buttonDefinition = "ui/purchase/unitbutton";

    UnitMenu2() = default;

    // A button for the unit of the definition "units/" + name, below the others; false (with a
    // trace line) when the unit or the button cannot be restored. Units are restored once per menu.
    bool addUnit(const std::string& unitName);
    // Every button closes and is dropped; the unit cache stays.
    void clear();
    // The player's gold: every cost's font is chosen again.
    void setGold(int32_t amount);
    bool onRestored() override;

    const std::vector<std::shared_ptr<UnitMenuItem2>>& getItems() const { return items; }
    const std::map<std::string, std::shared_ptr<Unit>>& getUnitCache() const { return unitCache; }
    int32_t getGold() const { return gold; }

    signal1<const Unit&> unitHovered;
    signal0 hoverEnded;
    signal1<const Unit&> unitChosen;
    // Read with the menu and kept; the buttons come from buttonDefinition.
    std::shared_ptr<UnitMenuItem2> prototype;
    std::map<std::string, std::shared_ptr<WindowVisual>> iconVisuals;
    std::shared_ptr<Font> costFont;
    std::shared_ptr<Font> isfFont;

private:
    const std::shared_ptr<Font>& costFontFor(int32_t cost) const { return cost > gold ? isfFont : costFont; }
    void onItemHovered(const std::string& unitName);
    void onItemUnhovered(const std::string& unitName);
    void onItemClicked(const std::string& unitName);

    int32_t gold = 9999;
    std::vector<std::shared_ptr<UnitMenuItem2>> items;
    std::map<std::string, std::shared_ptr<Unit>> unitCache;
};

} // namespace vx
