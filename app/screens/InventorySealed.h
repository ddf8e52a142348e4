#pragma once

#include "app/screens/Inventory.h"
#include "ui/TextControlDr.h"

#include <map>
#include <memory>
#include <string>

namespace vx {

// The deck builder's pool of a sealed game: empty until cards are given, then one slot per card
// in the order the cards first came, eight columns of 99 x 65 from (8, 36).
class InventorySealed : public Inventory {
    VX_PERSISTABLE(InventorySealed)

public:
    static constexpr int columns = 8;
    static constexpr Vector2i origin{8, 36};

    template <BinderOf<InventorySealed> Binder>
    static void bindFields(Binder& b)
    {
        using Self = InventorySealed;
        b.bind("catalogue", static_cast<std::shared_ptr<CardCatalogue> Self::*>(&Self::catalogue))
            .bind("card", static_cast<std::shared_ptr<CardDetail> Self::*>(&Self::card))
            .bind("page", &Self::page)
            .template base<Window>();
    }

    InventorySealed() = default;

    void selectCard(const std::string& cardName) override;
    // The slots leave the window; the next card given starts the grid again.
    void clear() override;
    // A card not yet in the pool gets the next cell first; false for "", and for a card without
    // definition or when no slot can be made.
    bool addCard(const std::string& cardName, int count) override;
    bool takeCard(const std::string& cardName) override;
    // The detail starts hidden; no slots yet.
    bool onRestored() override;

    // The slot of that card; null when the pool has none.
    std::shared_ptr<CardInventorySlot> findSlot(const std::string& cardName) const;

    // Bound with the window; the pool has a single page.
    std::shared_ptr<TextControlDr> page;
    std::map<std::string, std::shared_ptr<CardInventorySlot>> slotMap;

private:
    std::shared_ptr<CardInventorySlot> createSlot(const std::string& cardName);
};

} // namespace vx
