#pragma once

#include "ui/OverlayButton.h"
#include "brask/Signal.h"
#include "ui/TextControl.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vx {

// One card of a collection view ("ui/deck/cardInventorySlot"): the card's picture as a button and
// the count of copies available, hidden and the picture dimmed at 0. A click reports the card
// through `slotClicked` only.
class CardInventorySlot : public OverlayButton {
    VX_PERSISTABLE(CardInventorySlot)

public:
    static constexpr const char* definitionName = "ui/deck/cardInventorySlot";

    template <BinderOf<CardInventorySlot> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("count", &CardInventorySlot::countText).template base<OverlayButton>();
    }

    CardInventorySlot() = default;

    // Count 0, then the card's picture, code and category, and the slot shown; false (code,
    // picture and category kept) when the card has no definition. The count is shown either way.
    bool setCard(const std::string& name);
    // The count's text; with a picture, dimmed and the text hidden at 0.
    void refreshCount();

    // Reported also without a card.
    void onMouseOverStart() override;
    void onMouseOffStart() override;
    // When enabled: the input handlers popped to "base", then `slotClicked`.
    void click() override;
    // A slot without its count text is refused: every count change writes it.
    bool onRestored() override;

    signal1<const std::string&> slotClicked;
    signal1<const std::string&> slotMouseOn;
    signal0 slotMouseOff;
    std::string cardName;
    int32_t count = 0;
    std::shared_ptr<TextControl> countText;
    std::string category;
};

} // namespace vx
