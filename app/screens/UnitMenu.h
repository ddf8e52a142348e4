#pragma once

#include "app/screens/UnitMenuItem.h"
#include "brask/math/Vector2i.h"
#include "brask/Signal.h"
#include "ui/Window.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class Unit;

// The buy menu of the unit panel: one item per unit kind the producing unit sells, made from
// `prototype` in a row of `itemSize` cells, each with the kind's description, its cost and its
// icon cut out of `iconTexture`. Clicking an item buys that kind for the producing unit (its
// placement follows in the turn-editing layer), closes the menu when the purchase started and
// signals `chosen`.
class UnitMenu : public Window {
    VX_PERSISTABLE(UnitMenu)

public:
    template <BinderOf<UnitMenu> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("iconTexture", &UnitMenu::iconTexture)
            .bind("iconTextureSize", &UnitMenu::iconTextureSize)
            .bind("prototype", &UnitMenu::prototype)
            .bind("iconSize", &UnitMenu::iconSize)
            .bind("itemSize", &UnitMenu::itemSize)
            .bind("iconPositions", &UnitMenu::iconPositions)
            .template base<Window>();
    }

    UnitMenu() = default;
    // A copy starts without items; the chosen signal's connections are not copied.
    UnitMenu(const UnitMenu& other);

    // A click on an item buys "units/" + its name and signals `chosen`; every other command goes
    // to the parent.
    void onCommand(int type, const std::string& childName) override;

    // Buys the unit definition for `unitId`; the menu closes when the purchase started.
    void buy(const std::string& unitDefinition);
    // Enables exactly the items the gold pays for (equal is enough).
    void setGold(int32_t gold);
    bool isItem(const std::string& itemName) const;
    // Replaces the items with one per kind of the producer's purchase list, in its order; a kind
    // whose definition cannot be restored is left out (the factory traces why).
    void fillItems(const Unit& producer);

    signal0 chosen;
    std::string iconTexture;
    Vector2i iconTextureSize;
    std::shared_ptr<UnitMenuItem> prototype;
    Vector2i iconSize;
    Vector2i itemSize;
    std::map<std::string, Vector2i> iconPositions;
    std::vector<std::shared_ptr<UnitMenuItem>> items;
    // The producing unit, set by the unit panel before it opens the menu; 0 for none.
    int32_t unitId = 0;

private:
    std::shared_ptr<UnitMenuItem> makeItem(const std::string& kind, const Unit& definition, int index) const;
};

} // namespace vx
