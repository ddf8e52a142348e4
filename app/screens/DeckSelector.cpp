/*
 * Shows the player's saved decks one page at a time in a fixed set of slot windows. The decks come
 * from the session's inventory record or from a request whose reply replaces the list; both paths
 * end in showPage, which turns the current page and a window's place into a deck index. A slot
 * window's choice returns through the signal connected at the first restore. Choosing and
 * cancelling both emit their signal first and then request the pop.
 */
#include "app/screens/DeckSelector.h"

#include "app/SessionRecords.h"
#include "brask/Trace.h"
#include "tessera/TesseraConductor.h"
#include "tessera/rpcs/GetPlayerDecksRpc.h"
#include "ui/ShowMessageDialog.h"
#include "ui/WindowCommandType.h"
#include "world/services/ClientSession.h"

namespace vx {

VX_DEFINE_PERSISTABLE(DeckSelector)
VX_REGISTER_PERSISTABLE(DeckSelector)

int DeckSelector::usableDeckSlots()
{
    return 4 + SessionRecords::instance()->stats.extraDeckSlots;
}

bool DeckSelector::onRestored()
{
    if (!isRestored()) {
        // Null entries must go first, since this loop and showPage dereference each slot without a
        // check.
        std::erase(slots, nullptr);
        for (const auto& deckSlot : slots) {
            addChild(false, deckSlot);
            deckSlot->setLocked(true);
            deckSlot->selected.connect(this, &DeckSelector::onSlotSelected);
        }
        findDescendant("page1", page1);
        findDescendant("page2", page2);
        currentPage = 0;
        updatePageButtons();
    }
    return MenuBase::onRestored();
}

bool DeckSelector::requestDecks(TesseraConductor& conductor, std::shared_ptr<TesseraReceiver> self,
    const WindowScope& saidIn)
{
    // The reply travels through this pointer, so it has to hold this very selector.
    if (self.get() != static_cast<TesseraReceiver*>(this)) {
        Trace::print("deck selector %s: decks asked for another receiver", name.c_str());
        return false;
    }
    // Stored before the send, so that even a reply arriving during the call finds the scope for
    // its error box.
    askedIn_ = saidIn;
    const auto playerId = static_cast<int>(ClientSession::instance()->playerId);
    if (!conductor.send(std::make_shared<GetPlayerDecksRpc>(std::move(self), playerId), false)) {
        Trace::print("unable to ask for the decks of player %d", playerId);
        return false;
    }
    return true;
}

void DeckSelector::onGetPlayerDecks(const std::vector<DeckRecord>& received)
{
    decks = received;
    updatePageButtons();
    showPage();
}

void DeckSelector::onGetPlayerDecksError(int faultCode, const std::string& faultString)
{
    Trace::print("error getting decks[%d]: %s", faultCode, faultString.c_str());
    // Said for as long as what the asker belongs to lasts (a turn's deck page).
    if (!askedIn_) {
        Trace::print("deck selector %s: no request asked for these decks, nothing is said", name.c_str());
        return;
    }
    showMessageDialog(messagekind::ok, "Your saved decks could not be read (" + faultString + ").", true, *askedIn_);
}

void DeckSelector::refresh()
{
    decks = SessionRecords::instance()->inventory.decks;
    showPage();
}

void DeckSelector::showPage()
{
    const auto n = static_cast<int>(slots.size());
    const int usable = usableDeckSlots();
    for (int i = 0; i < n; ++i) {
        DeckSlot& window = *slots[static_cast<size_t>(i)];
        // With four windows on page 1, place 2 is deck 6. If two extra slots make six usable, 6 >=
        // 6 keeps the padlock on, while the deck's name and cards are still filled in.
        const int s = currentPage * n + i;
        if (static_cast<size_t>(s) < decks.size()) {
            window.setLocked(s >= usable);
            window.setCardNames(decks[static_cast<size_t>(s)].cards);
            window.deckName->text = decks[static_cast<size_t>(s)].name;
        } else {
            window.clear();
        }
    }
}

void DeckSelector::updatePageButtons()
{
    const auto n = static_cast<unsigned>(slots.size());
    if (page1)
        page1->setEnabled(currentPage != 0);
    // With four windows and four usable slots page2 stays off, as 4 > 4 fails; one extra slot
    // enables it on page 0.
    if (page2)
        page2->setEnabled(static_cast<unsigned>(usableDeckSlots()) > n && currentPage != 1);
}

void DeckSelector::onSlotSelected(int position)
{
    // The position is a place on the shown page, so place 2 means a different deck on each page;
    // slotCardNames reads the same place while that page is still shown.
    slotSelected(position);
    popRequested = true;
}

void DeckSelector::onCancel()
{
    cancelled();
    popRequested = true;
}

std::vector<std::string> DeckSelector::slotCardNames(int position) const
{
    // A negative position becomes a huge unsigned value, so this one comparison rejects both ends
    // of the range.
    if (static_cast<unsigned>(position) >= slots.size())
        return {};
    return slots[static_cast<size_t>(position)]->getCardNames();
}

void DeckSelector::onCommand(int type, const std::string& childName)
{
    if (type == WindowCommandType::click) {
        if (childName == "page1" || childName == "page2") {
            currentPage = childName == "page1" ? 0 : 1;
            updatePageButtons();
            showPage();
            return;
        }
        if (childName == "cancel") {
            onCancel();
            return;
        }
    }
    Window::onCommand(type, childName);
}

} // namespace vx
