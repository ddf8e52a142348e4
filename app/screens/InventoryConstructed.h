#pragma once

#include "app/screens/Inventory.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace vx {

// The deck builder's pool over the whole collection: one slot per catalogue card, shown by
// category on eleven tabs (child windows named after the categories), six columns of 99 x 65
// from (182, 2). Cards with no free copy stay in place, dimmed.
class InventoryConstructed : public Inventory {
    VX_PERSISTABLE(InventoryConstructed)

public:
    static constexpr int columns = 6;
    static constexpr Vector2i origin{182, 2};
    // The tabs, in the order a click is tested; the first is shown at restore.
    static const std::array<const char*, 11> categories;

    template <BinderOf<InventoryConstructed> Binder>
    static void bindFields(Binder& b)
    {
        using Self = InventoryConstructed;
        b.bind("catalogue", static_cast<std::shared_ptr<CardCatalogue> Self::*>(&Self::catalogue))
            .bind("card", static_cast<std::shared_ptr<CardDetail> Self::*>(&Self::card))
            .template base<Window>();
    }

    InventoryConstructed() = default;

    void selectCard(const std::string& cardName) override;
    void clear() override;
    bool addCard(const std::string& cardName, int count) override;
    bool takeCard(const std::string& cardName) override;
    // Lays out the slots of a category; the category already shown changes nothing.
    void selectCategory(const std::string& categoryName);
    // A tab click selects its category; other clicks go to the parent; nothing else goes on.
    void onCommand(int type, const std::string& childName) override;
    // The detail hidden and a slot made per catalogue card (the first time), then "discountUnits".
    bool onRestored() override;

    // The slot holding that card; null when none does.
    std::shared_ptr<CardInventorySlot> findSlot(const std::string& cardName) const;

    std::vector<std::shared_ptr<CardInventorySlot>> slots;
    std::string category;
    std::vector<std::shared_ptr<CardInventorySlot>> shownSlots;
};

} // namespace vx
