#pragma once

#include "app/screens/CardControl.h"
#include "app/screens/CardDetail.h"
#include "brask/HasSlots.h"
#include "brask/Signal.h"
#include "ui/Window.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// A ready-made group of card slots with one shared card detail, both whole from its definition:
// the detail opens with the card under the mouse and closes when the mouse leaves or the card is
// clicked.
class CardPanel : public Window, public has_slots {
    VX_PERSISTABLE(CardPanel)

public:
    template <BinderOf<CardPanel> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("card", &CardPanel::card).bind("slots", &CardPanel::slots).template base<Window>();
    }

    CardPanel() = default;

    // The detail starts closed; the slots become children in order, connected to the handlers.
    bool onRestored() override;

    void onSlotMouseOn(const std::string& cardName);
    void onSlotMouseOff();
    void onSlotClicked(const std::string& cardName, int slotIndex);

    // A slot's click, passed on with the slot's own index.
    signal2<const std::string&, int> cardClicked;
    std::shared_ptr<CardDetail> card;
    std::vector<std::shared_ptr<CardControl>> slots;
};

} // namespace vx
