#pragma once

#include "ui/TextControl.h"
#include "ui/Window.h"
#include "ui/WindowVisual.h"

#include <memory>
#include <string>

namespace vx {

// The large view of one card: a frame by the card's rarity, its name in capitals, its cost, how
// long it lasts, its description and its picture, all from the card's definition and descriptor.
// The screens that show cards own one each and show it while a card is pointed at; it needs no
// game, so a card can be drawn into a picture on its own.
class CardDetail : public Window {
    VX_PERSISTABLE(CardDetail)

public:
    static constexpr const char* definitionName = "ui/deck/cardDetail";
    // The card a freshly restored detail shows when its definition exists.
    static constexpr const char* restoredCard = "InfantryHero";

    static void bindFields(ObjectBinder<CardDetail>& b);

    CardDetail() = default;

    // Shows the card of that code; false, with the shown card kept, when the card has no
    // definition or its definition no descriptor.
    bool setCard(const std::string& cardName);
    // The five texts and picture become children; fires no "open", whatever "show" says: the
    // owners show the detail when a card is pointed at. A definition missing one is refused.
    bool onRestored() override;
    // The owners' hide: pending events dropped and "close" fired.
    void closeDetail()
    {
        clearPendingEvents();
        executeEvent("close");
    }

    // The frame of a rarity: 1 to 4 their own, any other value the common one.
    const std::shared_ptr<WindowVisual>& frameOf(int32_t rarity) const;
    // "Infantry Hero" reads INFANTRY HERO: only a to z change, other bytes (UTF-8 included) stay.
    static std::string capitals(const std::string& text);

    std::shared_ptr<WindowVisual> common;
    std::shared_ptr<WindowVisual> uncommon;
    std::shared_ptr<WindowVisual> rare;
    std::shared_ptr<WindowVisual> ultraRare;
    std::shared_ptr<WindowVisual> premium;
    std::shared_ptr<TextControl> nameText;
    std::shared_ptr<TextControl> costText;
    std::shared_ptr<TextControl> durationText;
    std::shared_ptr<TextControl> descText;
    std::shared_ptr<Window> image;
};

} // namespace vx
