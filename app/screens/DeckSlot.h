#pragma once

#include "app/screens/CardTray.h"
#include "brask/HasSlots.h"
#include "brask/Signal.h"
#include "ui/TextControlDr.h"
#include "ui/Window.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vx {

// One saved deck on the deck selector's page: its name, its cards in a tray and a padlock over a
// slot that is locked or holds no deck. Its "select" button reports the slot window's place.
class DeckSlot : public Window, public has_slots {
    VX_PERSISTABLE(DeckSlot)

public:
    template <BinderOf<DeckSlot> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("deckName", &DeckSlot::deckName)
            .bind("cardTray", &DeckSlot::cardTray)
            .bind("padlock", &DeckSlot::padlock)
            .bind("slot", &DeckSlot::slot)
            .template base<Window>();
    }

    DeckSlot() = default;

    // The tray shows exactly these codes, slot i code i; a deck longer than the tray fills it and
    // the rest is traced and left out.
    void setCardNames(const std::vector<std::string>& codes);
    std::vector<std::string> getCardNames() const;
    // No name, no cards, the padlock shown.
    void clear();
    // Shows or hides the padlock (its open or close runs).
    void setLocked(bool locked);

    // A click on "select" emits `selected`; the rest goes to the parent.
    void onCommand(int type, const std::string& childName) override;
    // The name, tray and padlock become children.
    bool onRestored() override;
    // The tray opened its card detail: this slot window comes in front of its neighbours.
    void onTrayMouseOnCard();

    signal1<int> selected;
    // The window's place in the selector's list of slot windows.
    int32_t slot = 0;
    std::shared_ptr<TextControlDr> deckName;
    std::shared_ptr<CardTray> cardTray;
    std::shared_ptr<Window> padlock;
};

} // namespace vx
