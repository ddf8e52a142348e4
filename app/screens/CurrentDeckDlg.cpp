#include "app/screens/CurrentDeckDlg.h"

#include "app/SessionRecords.h"
#include "app/game/GameFlowState.h"
#include "app/game/GameWindows.h"
#include "app/game/GameStateFunctions.h"
#include "app/game/SubmitDeck.h"
#include "app/game/Surrender.h"
#include "app/screens/WindowReceiver.h"
#include "app/GameApp.h"
#include "app/PaidCalls.h"
#include "brask/Trace.h"
#include "ui/Control.h"
#include "ui/MenuStack.h"
#include "ui/MessageDialog.h"
#include "ui/ShowMessageDialog.h"
#include "ui/TextControl.h"
#include "ui/WindowCommandType.h"
#include "ui/WindowManager.h"
#include "tessera/TesseraConductor.h"
#include "tessera/rpcs/GetPlayerInventoryRpc.h"
#include "world/services/ClientSession.h"
#include "world/services/GameContext.h"

#include <algorithm>
#include <optional>
#include <tuple>

namespace vx {

VX_DEFINE_PERSISTABLE(CurrentDeckDlg)
VX_REGISTER_PERSISTABLE(CurrentDeckDlg)

namespace {

const char* const emptyDeckQuestion = "Are you sure you want to submit an empty deck?";
const char* const surrenderQuestion = "Are you sure you want to surrender?";
const char* const surrenderedTitle = "You surrendered this game";
const char* const surrenderedNext = "No deck is needed any more: Back returns to the menus.";

// Opens a box or window of the page with what the page belongs to: its own turn. A page no longer
// open has its turn over: nothing is opened over it, and the trace says so.
bool openOverPage(const CurrentDeckDlg& page, const std::shared_ptr<Window>& window)
{
    const std::optional<WindowScope> scope = WindowManager::instance()->scopeOf(page);
    if (!scope) {
        Trace::print("deck page %s is not open: %s not opened over it", page.name.c_str(), window->name.c_str());
        return false;
    }
    WindowManager::instance()->addWindow(false, window, *scope);
    return true;
}

void askThen(const char* question, CurrentDeckDlg& page, void (CurrentDeckDlg::*answer)())
{
    std::shared_ptr<MessageDialog> box = makeMessageDialog(messagekind::okCancel, question, true);
    if (!box)
        return;
    // The deck page is asked about turn 1: the question ends with it.
    box->okSignal.connect(GameWindows::instance()->answer(GameWindows::Until::turnEnds,
        [held = page.TesseraReceiver::weak_from_this(), &page, answer] {
            if (held.lock())
                (page.*answer)();
        }));
    openOverPage(page, box);
}

} // namespace

bool CurrentDeckDlg::onRestored()
{
    if (!cardPanel || !deckSelector || !deckBuilderSealed || !deckBuilderConstructed || !deckName || !chooseDeck) {
        Trace::print("deck page %s needs a card panel, a deck selector, both builders, a deck name and chooseDeck",
            name.c_str());
        return false;
    }
    if (!isRestored()) {
        const bool sealedGame = GameContext::instance()->sealedDeck;
        builder = sealedGame ? deckBuilderSealed : deckBuilderConstructed;
        if (builder->deckName)
            builder->deckName->setEnabled(!sealedGame);
        builder->layer = WindowLayer::dialog;
        addChild(false, chooseDeck);
        addChild(false, cardPanel);
        addChild(false, deckName);
        deckSelector->slotSelected.connect(this, &CurrentDeckDlg::onDeckChosen);
        // The selector pops itself; nothing is left to do on its cancel.
        deckSelector->moveToFront = true;
        GameApp* app = GameApp::instance();
        if (app && app->conductor)
            // Said with the page's turn, which the page is pushed with (it is not on screen yet).
            deckSelector->requestDecks(*app->conductor, deckSelector, GameWindows::thisTurn());
        else
            Trace::print("no connection to ask for the saved decks");
        deckSelector->layer = WindowLayer::dialog;
        builder->saved.connect(this, &CurrentDeckDlg::onBuilderSaved);
        builder->cancelled.connect(this, &CurrentDeckDlg::closeBuilder);
        if (sealedGame)
            chooseDeck->setEnabled(false);
    }
    return MenuBase::onRestored();
}

bool CurrentDeckDlg::sealed() const
{
    return builder && builder == deckBuilderSealed;
}

bool CurrentDeckDlg::update(float seconds, const platform::Rect& parentRect)
{
    // Submit is off, and the title says so, while the deck's submission waits for its reply,
    // surrender while the game's surrender does: either may have left from a deck page closed since.
    if (const int gameId = GameContext::instance()->gameId; !submitBound_ || *submitBound_ != gameId) {
        submitBound_ = gameId;
        std::shared_ptr<Window> title;
        if (findChild("title", title))
            paid_.sayOn(title);
        std::shared_ptr<Window> submit;
        if (findDescendant("submit", submit))
            paid_.bind(submit, {{paidcalls::submitOrders(gameId), "Submitting your deck"}});
    }
    if (!surrenderShown_ && GameFlowState::instance()->surrenderPending)
        showSurrendered();
    // Submit and Surrender mirror their actions' rules: a page left open past its turn or the game's
    // end offers neither, nor does a page whose connection is down or whose surrender is under way;
    // a surrender refused is offered again. Once the game is surrendered neither comes back.
    if (!surrenderShown_) {
        std::shared_ptr<Window> button;
        if (const bool offered = canSubmitDeck(); offered != submitOffered_ && findDescendant("submit", button)) {
            submitOffered_ = offered;
            paid_.offer(button, offered);
        }
        const auto* surrender = findDescendant("surrender", button) ? dynamic_cast<const Control*>(button.get()) : nullptr;
        if (const bool offered = canSurrender(); surrender && surrender->enabled != offered)
            button->setEnabled(offered);
    }
    return MenuBase::update(seconds, parentRect);
}

void CurrentDeckDlg::onSurrendered()
{
    if (!surrenderShown_)
        showSurrendered();
}

void CurrentDeckDlg::showSurrendered()
{
    surrenderShown_ = true;
    // A selector open over the page chooses nothing any more: it goes (a page pops only from the top).
    const auto& pages = MenuStack::instance()->pages();
    if (deckSelector && !pages.empty() && pages.back() == deckSelector)
        deckSelector->popRequested = true;
    for (const char* buttonName : {"submit", "modify", "surrender", "chooseDeck"}) {
        std::shared_ptr<Window> button;
        if (findDescendant(buttonName, button) && button) {
            button->setEnabled(false);
            // Whatever call ends later, Submit stays off.
            paid_.offer(button, false);
        }
    }
    closeBuilder();
    paid_.show(surrenderedTitle);
    std::shared_ptr<TextControl> title;
    if (findChild("title", title) && title)
        title->setText(surrenderedTitle);
    if (deckName)
        deckName->text = surrenderedNext;
}

void CurrentDeckDlg::onCommand(int type, const std::string& childName)
{
    // A surrendered game takes no deck and no second surrender, whatever reaches the page.
    if (type == WindowCommandType::click && GameFlowState::instance()->surrenderPending && childName != "back") {
        Trace::print("deck page: %s refused, the game is surrendered", childName.c_str());
        return;
    }
    if (type == WindowCommandType::click) {
        // Asked before any question: the answer asks again.
        if (childName == "submit" && !canSubmitDeck()) {
            Trace::print("deck page: no deck submitted now");
            return;
        }
        if (childName == "surrender" && !canSurrender()) {
            Trace::print("deck page: no surrender now");
            return;
        }
        if (childName == "submit") {
            submitPressed();
            submitDeck();
            return;
        }
        if (childName == "chooseDeck") {
            pushDeckSelector();
            return;
        }
        if (childName == "modify") {
            modifyPressed();
            openBuilder();
            return;
        }
        if (childName == "surrender") {
            confirmSurrender();
            return;
        }
        if (childName == "back") {
            leaveGame();
            return;
        }
    }
    Window::onCommand(type, childName);
}

void CurrentDeckDlg::onCloseStart()
{
    closeBuilder();
    MenuBase::onCloseStart();
}

bool CurrentDeckDlg::requestInventory(TesseraConductor& conductor)
{
    // The call holds the page until its reply, whoever else lets go of it.
    std::shared_ptr<TesseraReceiver> self = windowReceiver(*this);
    if (!self) {
        Trace::print("the deck page asks for the inventory only once it is on screen");
        return false;
    }
    const auto playerId = static_cast<int>(ClientSession::instance()->playerId);
    const int32_t gameId = GameContext::instance()->gameId;
    if (!conductor.send(std::make_shared<GetPlayerInventoryRpc>(std::move(self), playerId, gameId), false)) {
        Trace::print("unable to ask for the inventory of player %d in game %d", playerId, gameId);
        return false;
    }
    return true;
}

void CurrentDeckDlg::onGetPlayerInventory(int playerId, const InventoryRecord& inventory)
{
    // A surrendered game has no deck to choose.
    if (!builder || surrenderShown_)
        return;
    builder->onGetPlayerInventory(playerId, inventory);
    if (sealed()) {
        deckName->text = sealedDeckName;
        openBuilder();
        return;
    }
    const std::vector<DeckRecord>& saved = SessionRecords::instance()->inventory.decks;
    if (!saved.empty()) {
        cardPanel->clearCards();
        cardPanel->setCardNames(saved.front().cards);
        deckName->text = saved.front().name;
    }
    chooseDeck->setEnabled(true);
    pushDeckSelector();
}

void CurrentDeckDlg::onGetPlayerInventoryError(int faultCode, const std::string& faultString)
{
    Trace::print("error getting the inventory for the deck[%d]: %s", faultCode, faultString.c_str());
    // Without a word the empty page would read as a collection without cards.
    // The box speaks of this turn's page: left open, it would hold the keys and clicks of the next.
    if (std::shared_ptr<MessageDialog> box =
            makeMessageDialog(messagekind::ok, "Your cards could not be read (" + faultString + ").", true))
        openOverPage(*this, box);
}

void CurrentDeckDlg::onTurnProcessingStarted()
{
    popRequested = true;
    // A page pops only from the top: the selector, when it is over the page, goes first.
    const auto& pages = MenuStack::instance()->pages();
    if (deckSelector && !pages.empty() && pages.back() == deckSelector)
        deckSelector->popRequested = true;
}

std::vector<std::string> CurrentDeckDlg::deckSlots() const
{
    return cardPanel ? cardPanel->getCardNames() : std::vector<std::string>();
}

void CurrentDeckDlg::submitDeck()
{
    const std::vector<std::string> slots = deckSlots();
    if (std::any_of(slots.begin(), slots.end(), [](const std::string& code) { return !code.empty(); })) {
        sendDeckOrder();
        return;
    }
    askThen(emptyDeckQuestion, *this, &CurrentDeckDlg::sendDeckOrder);
}

void CurrentDeckDlg::sendDeckOrder()
{
    // Submit follows the submission's flight on the page (PaidButtons), and its answer is said.
    std::ignore = SubmitDeck(deckSlots()).run();
}

void CurrentDeckDlg::pushDeckSelector()
{
    if (surrenderShown_)
        return;
    Trace::print("pushing deck selector");
    requestPush(deckSelector);
}

void CurrentDeckDlg::onDeckChosen(int position)
{
    if (GameFlowState::instance()->surrenderPending) {
        Trace::print("deck page: no deck chosen, the game is surrendered");
        return;
    }
    if (static_cast<unsigned>(position) >= deckSelector->slots.size()) {
        Trace::print("deck page: no deck slot window %d", position);
        return;
    }
    const DeckSlot& chosen = *deckSelector->slots[static_cast<size_t>(position)];
    deckName->text = chosen.deckName->text;
    // The panel shows exactly the chosen deck.
    cardPanel->clearCards();
    cardPanel->setCardNames(chosen.getCardNames());
    builder->setDeck(cardPanel->getCardNames());
    if (builder->deckName)
        builder->deckName->setText(chosen.deckName->text);
}

void CurrentDeckDlg::openBuilder()
{
    if (!builder)
        return;
    builder->setDeck(cardPanel->getCardNames());
    if (builder->deckName)
        builder->deckName->setText(deckName->text);
    builder->moveToFront = true;
    builder->setShown(true, false);
    openOverPage(*this, builder);
}

void CurrentDeckDlg::onBuilderSaved()
{
    cardPanel->clearCards();
    cardPanel->setCardNames(builder->getCardNames());
    deckName->text = builder->getDeckName();
    builder->close();
}

void CurrentDeckDlg::closeBuilder()
{
    // Only a builder on screen has a close to run.
    if (builder && builder->getParent() && builder->show)
        builder->close();
}

void CurrentDeckDlg::confirmSurrender()
{
    askThen(surrenderQuestion, *this, &CurrentDeckDlg::doSurrender);
}

void CurrentDeckDlg::doSurrender()
{
    switch (Surrender(*this, surrenderSentFor_).run()) {
    case ActOutcome::done:
        // Taken at once: its answer may have left already.
        if (!popRequested && GameContext::instance()->gameId == surrenderSentFor_)
            leaveGame();
        return;
    case ActOutcome::awaiting:
        // Left on the answer (onSurrender); Surrender is off while it is out.
        return;
    case ActOutcome::refused:
        // The page stays with its game, which is the player's still; the refusal was said.
        return;
    }
}

void CurrentDeckDlg::onSurrender()
{
    // The page's own surrender taken: the game is over for the player, and the page leaves it, unless
    // the page has gone with its turn meanwhile or another game is on screen.
    if (popRequested || GameContext::instance()->gameId != surrenderSentFor_)
        return;
    leaveGame();
}

void CurrentDeckDlg::leaveGame()
{
    popRequested = true;
    exitGame();
}

} // namespace vx
