/*
 * Builds a row of purchase items for a producing unit and buys the one that is clicked. fillItems
 * clones the prototype for the entries of the producer's purchase list and names each item after
 * its entry; a click is matched by that name, and "units/" plus the name is bought for unitId.
 * setGold acts only on the items present, so it has to be called again after each fillItems.
 */
#include "app/screens/UnitMenu.h"

#include "app/game/BuyAndPlace.h"
#include "brask/io/PersistableFactory.h"
#include "ui/WindowCommandType.h"
#include "ui/WindowTexture.h"
#include "world/Unit.h"

#include <algorithm>

namespace vx {

VX_DEFINE_PERSISTABLE(UnitMenu)
VX_REGISTER_PERSISTABLE(UnitMenu)

UnitMenu::UnitMenu(const UnitMenu& other)
    : Window(other)
    , iconTexture(other.iconTexture)
    , iconTextureSize(other.iconTextureSize)
    , prototype(other.prototype)
    , iconSize(other.iconSize)
    , itemSize(other.itemSize)
    , iconPositions(other.iconPositions)
    , unitId(other.unitId)
{
}

void UnitMenu::onCommand(int type, const std::string& childName)
{
    if (type == WindowCommandType::click && isItem(childName)) {
        buy("units/" + childName);
        chosen();
        return;
    }
    Window::onCommand(type, childName);
}

void UnitMenu::buy(const std::string& unitDefinition)
{
    // A refused purchase leaves the menu open; any other outcome closes it.
    if (BuyAndPlace(unitId, unitDefinition).run() == ActOutcome::refused)
        return;
    clearPendingEvents();
    executeEvent("close");
}

void UnitMenu::setGold(int32_t gold)
{
    for (const auto& item : items)
        item->setEnabled(gold >= item->costValue);
}

bool UnitMenu::isItem(const std::string& itemName) const
{
    return std::any_of(items.begin(), items.end(), [&](const auto& item) { return item->name == itemName; });
}

void UnitMenu::fillItems(const Unit& producer)
{
    for (const auto& item : items)
        item->markRemoved();
    // Emptied at once, so that isItem and setGold no longer see the removed items.
    items.clear();
    if (!prototype)
        return;
    int index = 0;
    for (const std::string& kind : producer.getPurchaseList()) {
        std::shared_ptr<Unit> definition;
        // A kind whose definition cannot be restored is skipped before index is raised, so it
        // leaves no gap in the row.
        if (!PersistableFactory::instance()->restore("units/" + kind, definition) || !definition)
            continue;
        auto item = makeItem(kind, *definition, index++);
        if (!item)
            continue;
        addChild(false, item);
        items.push_back(item);
    }
}

std::shared_ptr<UnitMenuItem> UnitMenu::makeItem(const std::string& kind, const Unit& definition, int index) const
{
    // A shared_ptr owns the clone before the cast, so a clone of another type is freed when the
    // cast fails.
    auto item = std::dynamic_pointer_cast<UnitMenuItem>(std::shared_ptr<Persistable>(prototype->clone()));
    if (!item)
        return nullptr;
    item->name = kind;
    // Kept as a number for setGold to compare; gold equal to the cost is enough.
    item->costValue = definition.cost;
    // A zero or negative measure on either axis leaves the prototype's own size.
    if (itemSize.x > 0 && itemSize.y > 0)
        item->size = itemSize;
    // Needs the final size: with items 60 wide, the item at index 2 starts at x 120.
    item->position = {item->size.x * index, 0};
    item->resetTransform();
    if (item->icon) {
        if (iconSize.x > 0 && iconSize.y > 0) {
            item->icon->size = iconSize;
            item->icon->resetTransform();
        }
        const auto place = iconPositions.find(kind);
        if (!iconTexture.empty() && place != iconPositions.end()) {
            auto cut = std::make_shared<WindowTexture>();
            cut->dim = iconTextureSize;
            cut->setTexture(iconTexture);
            const Vector2i& at = place->second;
            // The rectangle is given by two corners: a place of (64, 32) with icons of 32 by 32
            // gives 64, 32, 96, 64.
            cut->setSourceRect({at.x, at.y, at.x + iconSize.x, at.y + iconSize.y});
            // Restored like a visual read from a definition: it takes the window manager's quad.
            cut->onRestored();
            item->icon->setVisual(cut);
        }
    }
    item->onRestored();
    if (item->desc)
        item->desc->setText(definition.description);
    if (item->cost)
        item->cost->setText(std::to_string(definition.cost));
    return item;
}

} // namespace vx
