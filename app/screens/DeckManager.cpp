#include "app/screens/DeckManager.h"

#include "app/GameApp.h"
#include "app/PaidCalls.h"
#include "app/SessionRecords.h"
#include "app/screens/CollectionDialogs.h"
#include "brask/Trace.h"
#include "tessera/TesseraConductor.h"
#include "tessera/rpcs/PushPlayerInventoryRpc.h"
#include "tessera/rpcs/SetPlayerDeckRpc.h"
#include "ui/MessageDialog.h"
#include "ui/ShowMessageDialog.h"
#include "ui/WindowCommandType.h"
#include "ui/WindowManager.h"
#include "world/services/ClientSession.h"

namespace vx {

VX_DEFINE_PERSISTABLE(DeckManager)
VX_REGISTER_PERSISTABLE(DeckManager)

namespace {

constexpr const char* deckSaving = "Saving deck ";

// The box of an earlier save that failed, still up: the next failure adds its line there rather
// than a box over it (the connection lost with several saves out fails them all at once).
std::shared_ptr<MessageDialog> openDeckSaveFailureBox()
{
    for (const auto& window : WindowManager::instance()->root()->getChildren()) {
        const auto box = std::dynamic_pointer_cast<MessageDialog>(window);
        if (box && box->isShownInTree() && box->text && box->text->text.rfind(deckSaving, 0) == 0 &&
            box->text->text.find(" failed") != std::string::npos)
            return box;
    }
    return nullptr;
}

} // namespace

std::string DeckManager::savingWhat(int slot, const std::string& deckName)
{
    return deckSaving + (deckName.empty() ? std::to_string(slot + 1) : "\"" + deckName + "\"");
}

bool DeckManager::onRestored()
{
    if (deckBuilder) {
        deckBuilder->saved.connect(this, &DeckManager::saveDeck);
        deckBuilder->cancelled.connect(this, &DeckManager::closeBuilder);
        hideBuilder();
        addChild(false, deckBuilder);
        // The builder's title says when the edited slot's save is under way.
        std::shared_ptr<Window> title;
        if (deckBuilder->findDescendant("title", title))
            paid_.sayOn(title);
    }
    SessionRecords::instance()->inventoryChanged.connect(this, &DeckManager::updatePackButton);
    findChild("openPack", openPack);
    return DeckSelector::onRestored();
}

void DeckManager::updatePackButton()
{
    decks = SessionRecords::instance()->inventory.decks;
    showPage();
    showPackTotal(openPack.get());
}

void DeckManager::hideBuilder()
{
    if (!deckBuilder)
        return;
    deckBuilder->clearPendingEvents();
    deckBuilder->executeEvent("close");
}

void DeckManager::onSlotSelected(int position)
{
    slotSelected(position);
    if (static_cast<unsigned>(position) >= slots.size())
        return;
    const DeckSlot& window = *slots[static_cast<size_t>(position)];
    if (!window.padlock || window.padlock->show) {
        showMessageDialog(messagekind::ok, lockedMessage, true, WindowScope::session());
        return;
    }
    if (!deckBuilder)
        return;
    editedSlot = position;
    deckBuilder->onGetPlayerInventory(static_cast<int>(ClientSession::instance()->playerId),
        SessionRecords::instance()->inventory);
    deckBuilder->setDeck(slotCardNames(position));
    if (deckBuilder->deckName)
        deckBuilder->deckName->setText(window.deckName ? window.deckName->text : std::string());
    refreshSaveButton();
    deckBuilder->setShown(true, false);
    deckBuilder->wantsModal = true;
    deckBuilder->moveToFront = true;
    std::shared_ptr<Window> focus;
    if (deckBuilder->findFocusCandidate(focus) && focus)
        WindowManager::instance()->setFocus(focus);
}

int DeckManager::editedDeck() const
{
    return editedSlot + currentPage * static_cast<int>(slots.size());
}

void DeckManager::refreshSaveButton()
{
    std::shared_ptr<Window> save;
    if (!deckBuilder || !deckBuilder->findDescendant("save", save) || !save)
        return;
    const int slot = editedDeck();
    const auto& saved = SessionRecords::instance()->inventory.decks;
    const std::string name = static_cast<size_t>(slot) < saved.size() ? saved[static_cast<size_t>(slot)].name : std::string();
    paid_.bind(save, {{paidcalls::saveDeck(slot), savingWhat(slot, name)}});
}

void DeckManager::saveDeck()
{
    if (!deckBuilder || static_cast<unsigned>(editedSlot) >= slots.size()) {
        hideBuilder();
        return;
    }
    const int s = editedDeck();
    // The slot's last save, from this page or one closed since, has the slot until its answer.
    if (paidcalls::underWay(paidcalls::saveDeck(s))) {
        Trace::print("deck %d not saved again: its last save is not answered yet", s);
        return;
    }
    hideBuilder();
    const std::vector<std::string> cards = deckBuilder->getCardNames();
    const std::string deckName = deckBuilder->getDeckName();

    // An inventory push may have shortened the deck list since the slot was chosen: the slot
    // index is what the server keys the deck by, so the list grows to reach it.
    auto& saved = SessionRecords::instance()->inventory.decks;
    if (saved.size() <= static_cast<size_t>(s))
        saved.resize(static_cast<size_t>(s) + 1);
    PendingSave save{s, saved[static_cast<size_t>(s)], {deckName, cards}};
    saved[static_cast<size_t>(s)] = save.sent;

    DeckSlot& window = *slots[static_cast<size_t>(editedSlot)];
    window.setCardNames(cards);
    if (window.deckName)
        window.deckName->text = deckName;

    // The answer is the save's own: it takes back this slot's deck, not that of a save sent before
    // or after it, and needs no page.
    const auto call = std::make_shared<SetPlayerDeckRpc>(nullptr, deckName, s, cards);
    const bool sent = paidcalls::send(call, [save](const Rpc& answered) {
        if (answered.failed)
            takeBack(save, answered.faultCode, answered.faultString);
    });
    if (!sent) {
        Trace::print("unable to send deck %d", s);
        takeBack(save, 0, std::string());
    }
}

void DeckManager::takeBack(const PendingSave& save, int faultCode, const std::string& faultString)
{
    if (paidcalls::answerLost(faultCode)) {
        // The server may hold the deck: nothing is taken back on a guess. Its inventory, asked for
        // below, has the last word.
        paidcalls::sayNotTaken(savingWhat(save.slot, save.sent.name), faultCode, faultString);
        if (GameApp* app = GameApp::instance(); app != nullptr && app->conductor)
            app->conductor->send(std::make_shared<PushPlayerInventoryRpc>(nullptr), false);
        return;
    }
    Trace::print("deck %d not saved[%d]: %s", save.slot, faultCode, faultString.c_str());
    // The slot shows the deck the server kept, unless a later save has replaced it since.
    InventoryRecord& inventory = SessionRecords::instance()->inventory;
    const auto at = static_cast<size_t>(save.slot);
    if (at < inventory.decks.size() && inventory.decks[at] == save.sent) {
        inventory.decks[at] = save.before;
        SessionRecords::instance()->inventoryChanged.emit();
    }
    const std::string line = paidcalls::notTakenText(savingWhat(save.slot, save.sent.name), faultCode, faultString);
    if (const std::shared_ptr<MessageDialog> box = openDeckSaveFailureBox()) {
        box->text->setText(box->text->text + "\n" + line);
        box->fitText();
    } else {
        paidcalls::sayNotTaken(savingWhat(save.slot, save.sent.name), faultCode, faultString);
    }
    // What the server holds has the last word: its inventory push replaces our copy.
    if (GameApp* app = GameApp::instance(); app != nullptr && app->conductor)
        app->conductor->send(std::make_shared<PushPlayerInventoryRpc>(nullptr), false);
}

void DeckManager::closeBuilder() { hideBuilder(); }

void DeckManager::onCancel() { close(); }

void DeckManager::onCommand(int type, const std::string& childName)
{
    if (type == WindowCommandType::click) {
        if (childName == "openPack") {
            showOpenedPack();
            return;
        }
        if (childName == "buyPacks") {
            showBuyPacks();
            return;
        }
    }
    DeckSelector::onCommand(type, childName);
}

} // namespace vx
