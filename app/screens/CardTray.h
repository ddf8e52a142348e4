#pragma once

#include "brask/ui/HasSlots.h"
#include "brask/ui/Signal.h"
#include "brask/ui/Window.h"
#include "world/PlayerCard.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vx {

// The row of card slots that holds one deck or, in a game, the player's hand.
class CardTray : public Window, public has_slots {
    VX_PERSISTABLE(CardTray)

public:
    static void bindFields(ObjectBinder<CardTray>& b)
    {
        b.bind("slotCount", &CardTray::slotCount)
            .bind("verticleMargin", &CardTray::verticleMargin)
            .bind("horizontalMargin", &CardTray::horizontalMargin)
            .bind("spacing", &CardTray::spacing)
            .base<Window>();
    }

    CardTray() = default;

    // Clears the tray, then puts each card into the slot its slot index names.
    void setCards(const std::vector<PlayerCard>& hand);
    void clearCards() { cards.clear(); }

    // A card in a slot was clicked: its name and the slot's index.
    signal2<const std::string&, int> cardClicked;

    int32_t slotCount = 0;
    int32_t spacing = 0;
    int32_t verticleMargin = 0;
    int32_t horizontalMargin = 0;
    // The cards in the tray, as last given.
    std::vector<PlayerCard> cards;
};

} // namespace vx
