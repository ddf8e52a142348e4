#pragma once

#include "app/screens/DeckSlot.h"
#include "brask/HasSlots.h"
#include "ui/MenuBase.h"
#include "brask/Signal.h"
#include "tessera/DeckRecord.h"
#include "ui/WindowScope.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vx {

class TesseraConductor;

// The page of the player's saved decks: a fixed set of deck slot windows showing the first or the
// second page of deck slots, a padlock over the slots the player may not use or that hold no deck.
// Choosing a slot reports its place on the page and pops the page.
class DeckSelector : public MenuBase, public has_slots {
    VX_PERSISTABLE(DeckSelector)

public:
    template <BinderOf<DeckSelector> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("slots", &DeckSelector::slots).template base<Window>();
    }

    DeckSelector() = default;

    // 4 + the extra deck slots of the logged-in player's statistics.
    static int usableDeckSlots();

    // Asks for the logged-in player's saved decks (answered locally in an offline game); the
    // reply reaches the selector through `self`, the pointer that holds it. The box that says the
    // decks could not be read belongs to `saidIn`, what the asker belongs to: the selector may be
    // off screen when the answer comes. False when the call could not be handed over.
    bool requestDecks(TesseraConductor& conductor, std::shared_ptr<TesseraReceiver> self, const WindowScope& saidIn);
    void onGetPlayerDecks(const std::vector<DeckRecord>& decks) override;
    // The padlocks stay; the player is told his decks could not be read, and why.
    void onGetPlayerDecksError(int faultCode, const std::string& faultString) override;
    // The decks of the logged-in player's inventory record.
    virtual void refresh();
    // Emits `slotSelected` and pops the page.
    virtual void onSlotSelected(int position);
    // Emits `cancelled` and pops the page.
    virtual void onCancel();
    // The cards of the slot window at that place on the page; empty for a place outside it.
    std::vector<std::string> slotCardNames(int position) const;

    // Shows the decks of the current page, padlocks over locked or empty deck slots.
    void showPage();
    // "page1" while not on the first page; "page2" while on the first and more slots are usable
    // than one page holds.
    void updatePageButtons();

    // "page1", "page2" and "cancel"; everything else goes to the parent.
    void onCommand(int type, const std::string& childName) override;
    // The slot windows become children with their padlocks shown, on page 0 (first restore only).
    bool onRestored() override;

    signal1<int> slotSelected;
    signal0 cancelled;
    std::vector<std::shared_ptr<DeckSlot>> slots;
    std::shared_ptr<Window> page1;
    std::shared_ptr<Window> page2;
    int32_t currentPage = 0;
    std::vector<DeckRecord> decks;

private:
    // What the last request's asker belongs to; none before any request.
    std::optional<WindowScope> askedIn_;
};

} // namespace vx
