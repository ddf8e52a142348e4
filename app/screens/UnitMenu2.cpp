/*
 * Builds a column of purchase buttons and turns their name-carrying signals into signals that
 * carry the unit. Adding a unit restores its definition into a cache keyed by name, then restores
 * a fresh button, fills it and joins it to the window tree. The hover and click handlers look the
 * name up in that same cache.
 */
#include "app/screens/UnitMenu2.h"

#include "brask/io/PersistableFactory.h"
#include "brask/Trace.h"
#include "world/Unit.h"

namespace vx {

VX_DEFINE_PERSISTABLE(UnitMenu2)
VX_REGISTER_PERSISTABLE(UnitMenu2)

bool UnitMenu2::addUnit(const std::string& unitName)
{
    auto cached = unitCache.find(unitName);
    if (cached == unitCache.end()) {
        std::shared_ptr<Unit> unit;
        if (!PersistableFactory::instance()->restore("units/" + unitName, unit) || !unit) {
            Trace::print("error loading menu item");
            return false;
        }
        // Shown as it enters the game: full hit points.
        unit->resetState();
        // Only a successful restore is stored, so a name that failed is tried again on the next
        // call.
        cached = unitCache.emplace(unitName, unit).first;
    }
    const Unit& unit = *cached->second;

    std::shared_ptr<UnitMenuItem2> item;
    if (!PersistableFactory::instance()->restore(buttonDefinition, item) || !item) {
        Trace::print("error loading menu item");
        return false;
    }
    item->name = unitName;
    // Rows stack by the button's own height under a margin of 2: at height 40 the third button,
    // with two already held, gets y = 2 * 40 + 2 = 82.
    item->position = Vector2i(2, static_cast<int32_t>(items.size()) * item->size.y + 2);
    item->resetTransform();
    if (item->unitName)
        item->unitName->setText(unit.displayName());
    if (item->desc)
        item->desc->setText(unit.description);
    item->setCost(unit.cost, costFontFor(unit.cost));
    if (const auto icon = iconVisuals.find(unitName); icon != iconVisuals.end())
        item->setIcon(icon->second);
    item->hovered.connect(this, &UnitMenu2::onItemHovered);
    item->unhovered.connect(this, &UnitMenu2::onItemUnhovered);
    item->clicked.connect(this, &UnitMenu2::onItemClicked);
    items.push_back(item);
    addChild(false, item);
    return true;
}

void UnitMenu2::clear()
{
    for (const auto& item : items)
        item->close();
    items.clear();
}

void UnitMenu2::setGold(int32_t amount)
{
    gold = amount;
    // Each button keeps its price in costValue, so the fonts can be chosen again without the
    // units. A cost equal to the gold still gets costFont.
    for (const auto& item : items)
        item->setCost(item->costValue, costFontFor(item->costValue));
}

void UnitMenu2::onItemHovered(const std::string& unitName)
{
    if (const auto found = unitCache.find(unitName); found != unitCache.end())
        unitHovered(*found->second);
}

void UnitMenu2::onItemUnhovered(const std::string&)
{
    hoverEnded();
}

void UnitMenu2::onItemClicked(const std::string& unitName)
{
    if (const auto found = unitCache.find(unitName); found != unitCache.end())
        unitChosen(*found->second);
}

bool UnitMenu2::onRestored()
{
    clear();
    return Window::onRestored();
}

} // namespace vx
