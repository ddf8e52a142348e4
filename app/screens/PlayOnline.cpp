/*
 * Turns clicks on the online-play page into match requests, dialogs and signals, and the server's
 * replies back into the page's look. sendMatchRequest sets searchActive and shows the search
 * panel; returnToSelection undoes both after a failed send, a refusal, a confirmed cancel or a
 * match result. The replies to a request are weighed against searchActive, since one can come in
 * after the search has ended here. Matches are reported by a push, not by the request's reply, so
 * several entry points try to register for it until an id is held.
 */
#include "app/screens/PlayOnline.h"

#include "app/ConnectionManager.h"
#include "app/GameApp.h"
#include "app/PaidCalls.h"
#include "app/SessionRecords.h"
#include "app/screens/ChatControl.h"
#include "app/screens/CreateLobbyDlg.h"
#include "app/screens/Lobby.h"
#include "app/screens/WindowReceiver.h"
#include "brask/Registry.h"
#include "brask/Trace.h"
#include "brask/io/PersistableFactory.h"
#include "tessera/TesseraConductor.h"
#include "tessera/rpcs/BattleMatchReqRpc.h"
#include "tessera/rpcs/BattleMatchResultPush.h"
#include "tessera/rpcs/CancelBattleMatchRpc.h"
#include "ui/CoverController.h"
#include "ui/ShowMessageDialog.h"
#include "ui/WindowCommandType.h"
#include "ui/WindowManager.h"
#include "ui/WindowOpening.h"

#include <vector>

namespace vx {

VX_DEFINE_PERSISTABLE(PlayOnline)
VX_REGISTER_PERSISTABLE(PlayOnline)

namespace {

// A borrowed pointer, looked up at each use and not stored. It is null without an app or while the
// app has no conductor, so callers test it before sending.
TesseraConductor* conductor()
{
    GameApp* app = GameApp::instance();
    return app != nullptr ? app->conductor.get() : nullptr;
}

// A game-type dialog restored on the dialog layer and not opened; null, traced, when it cannot be.
std::shared_ptr<GameOptionsDlg> restoreOptions(const char* definition)
{
    std::shared_ptr<GameOptionsDlg> dialog;
    if (!PersistableFactory::instance()->restore(definition, dialog) || !dialog) {
        Trace::print("unable to restore %s", definition);
        return nullptr;
    }
    dialog->layer = WindowLayer::dialog;
    return dialog;
}

} // namespace

// Only `searching` comes from the page's own keys; the panels and buttons are looked up by name in
// onRestored.
void PlayOnline::bindFields(ObjectBinder<PlayOnline>& b)
{
    b.bind("searching", &PlayOnline::searching).base<Window>();
}

bool PlayOnline::onRestored()
{
    // Read before the base call at the end. The dialogs are restored and their signals connected
    // on the first pass alone: a second connection would run each save twice.
    const bool first = !isRestored();
    // The parent test keeps a repeated restore from adding the text again. It starts hidden, as no
    // request has been taken yet.
    if (searching && searching->getParent() != this) {
        addChild(false, searching);
        searching->setShown(false, true);
    }
    findChild("playSelection", playSelection);
    if (first) {
        payToPlayDlg = restoreOptions(payToPlayOptionsName);
        if (payToPlayDlg)
            payToPlayDlg->closed.connect(this, &PlayOnline::savePayToPlayOptions);
        freeToPlayDlg = restoreOptions(freeToPlayOptionsName);
        if (freeToPlayDlg)
            freeToPlayDlg->closed.connect(this, &PlayOnline::saveFreeToPlayOptions);
        coopDlg = CoopDlg::restoreDialog();
        if (coopDlg)
            coopDlg->requestMissions();
    }
    findChild("battleMatchSearch", battleMatchSearch);
    findChild("cancelSearch", cancelButton);
    std::shared_ptr<Window> title;
    if (findChild("title", title))
        paid_.sayOn(title);
    // The server runs one match search at a time: while any request is out, every request button
    // is off and the title names the one that is.
    const std::vector<PaidButtons::Call> search = {{paidcalls::freeToPlay(), freeToPlayWhat},
        {paidcalls::payToPlay(), payToPlayWhat}, {paidcalls::coop(), coopWhat}};
    // Each button gets all three calls, not just its own. Binding again on a later restore
    // replaces the calls, so nothing piles up.
    for (const char* name : {"freeToPlayBtn", "payToPlayBtn", "coopBtn"}) {
        std::shared_ptr<Window> button;
        if (findDescendant(name, button))
            paid_.bind(button, search);
    }
    if (battleMatchSearch)
        battleMatchSearch->setShown(false, false);

    // Nothing stored yet: every game type is wanted.
    const std::vector<int> allTypes{0, 1, 2, 3};
    Registry* registry = Registry::instance();
    // The same steps serve both dialogs, each paired with the getter for its own stored choice.
    for (auto [dialog, get] : {std::pair{freeToPlayDlg, &Registry::getFreeToPlay}, std::pair{payToPlayDlg, &Registry::getPayToPlay}}) {
        if (!dialog)
            continue;
        dialog->setSelectedGameTypes(allTypes);
        std::vector<int> stored;
        // The getter's result decides, not the list's size: a choice read as empty is applied as
        // empty, while a failed read leaves types 0 to 3 selected.
        if (registry != nullptr && (registry->*get)(stored))
            dialog->setSelectedGameTypes(stored);
    }

    registerResultPush();
    if (first) {
        GameApp* app = GameApp::instance();
        if (app != nullptr && app->connectionManager)
            app->connectionManager->reconnected.connect(this, &PlayOnline::onReconnected);
    }
    return Window::onRestored();
}

void PlayOnline::registerResultPush()
{
    // An id of 0 means not registered. This makes the method cheap to call on every update and
    // command: once an id is held, it returns at once.
    if (matchResultPushId_ != 0)
        return;
    // A page fresh from its definition is not yet held by the window tree, so it cannot be a
    // listener yet: it registers once it is, at the latest when it asks for a match.
    TesseraConductor* link = conductor();
    auto self = windowReceiver(*this);
    if (link != nullptr && self)
        matchResultPushId_ = link->registerPush(std::make_shared<BattleMatchResultPush>(self));
}

bool PlayOnline::update(float seconds, const platform::Rect& parentRect)
{
    registerResultPush();
    return Window::update(seconds, parentRect);
}

// A handled click returns here and does not reach the base window. Cancel is the exception, and
// other commands go straight on to the base.
void PlayOnline::onCommand(int type, const std::string& commandName)
{
    registerResultPush();
    if (type == WindowCommandType::click) {
        if (commandName == "freeToPlayBtn") {
            sendMatchRequest(requestFreeToPlay());
            return;
        }
        if (commandName == "payToPlayBtn") {
            // A null request means requestPayToPlay has already told the player why, so the click
            // ends here with nothing sent.
            if (auto request = requestPayToPlay())
                sendMatchRequest(request);
            return;
        }
        if (commandName == "coopBtn") {
            if (auto request = requestCoop())
                sendMatchRequest(request);
            return;
        }
        if (commandName == "configFreeToPlayBtn") {
            openOwnedDialog(freeToPlayDlg);
            return;
        }
        if (commandName == "configPayToPlayBtn") {
            openOwnedDialog(payToPlayDlg);
            return;
        }
        if (commandName == "configCoopBtn") {
            openOwnedDialog(coopDlg);
            return;
        }
        if (commandName == "sitAndGoBtn") {
            sitAndGoRequested.emit();
            return;
        }
        if (commandName == "privateGameBtn") {
            openPrivateGame();
            return;
        }
        if (commandName == "cancelSearch")
            cancelSearch(); // and on to the parent, which may leave the page
    }
    Window::onCommand(type, commandName);
}

// Without the dialog every game type goes out as off. The listener is left for sendMatchRequest to
// fill in, and the empty mission list keeps the request from being named a co-op one.
std::shared_ptr<BattleMatchReqRpc> PlayOnline::requestFreeToPlay()
{
    const GameOptionsDlg* dialog = freeToPlayDlg.get();
    auto on = [dialog](GameOptionsDlg::GameTypeOption option) { return dialog != nullptr && dialog->isOn(option); };
    return std::make_shared<BattleMatchReqRpc>(nullptr, false, on(GameOptionsDlg::random2v2Sealed),
        on(GameOptionsDlg::oneVsOneSealed), on(GameOptionsDlg::oneVsOneConstructed), on(GameOptionsDlg::ffa4),
        std::vector<int>{});
}

std::shared_ptr<BattleMatchReqRpc> PlayOnline::requestPayToPlay()
{
    SessionRecords* records = SessionRecords::instance();
    // Missing records count as too few points. With the limit at 12, a player with 12 passes and
    // one with 11 gets the message, whose text spells the number out and must change along with
    // payToPlayPoints.
    if (records == nullptr || records->inventory.points < payToPlayPoints) {
        showMessageDialog(messagekind::ok, "Not Enough Points\n(12 required)", true, WindowScope::session());
        return nullptr;
    }
    const GameOptionsDlg* dialog = payToPlayDlg.get();
    auto on = [dialog](GameOptionsDlg::GameTypeOption option) { return dialog != nullptr && dialog->isOn(option); };
    return std::make_shared<BattleMatchReqRpc>(nullptr, true, on(GameOptionsDlg::random2v2Sealed),
        on(GameOptionsDlg::oneVsOneSealed), on(GameOptionsDlg::oneVsOneConstructed), on(GameOptionsDlg::ffa4),
        std::vector<int>{});
}

std::shared_ptr<BattleMatchReqRpc> PlayOnline::requestCoop()
{
    std::vector<int> missions;
    if (coopDlg)
        missions = coopDlg->getSelectedMissions();
    // An empty list must not go out: with every other option false, sendMatchRequest would name
    // the request a free match.
    if (missions.empty())
        return nullptr;
    return std::make_shared<BattleMatchReqRpc>(nullptr, false, false, false, false, false, missions);
}

// The request must not be null; callers whose builder can return null test it first.
void PlayOnline::sendMatchRequest(const std::shared_ptr<BattleMatchReqRpc>& request)
{
    registerResultPush();
    // Kept because a failure arrives later, without the request at hand. Pay to play is tested
    // first, then the missions: an unpaid request with one mission is named by coopWhat, one with
    // none by freeToPlayWhat.
    requestWhat_ = request->payToPlay ? payToPlayWhat : request->coop.empty() ? freeToPlayWhat : coopWhat;
    request->listener = windowReceiver(*this);
    TesseraConductor* link = conductor();
    // The searching look first: a request the connection refuses at once is answered inside send.
    if (playSelection)
        playSelection->setShown(false, false);
    if (battleMatchSearch)
        battleMatchSearch->setShown(true, false);
    // The button stays off until onBattleMatchReq turns it on. cancelSearch does not look at the
    // button, so a direct call can still cancel while the request is out.
    setCancelEnabled(false);
    // Set before send as well: an error answered inside send clears the flag, and setting it
    // afterwards would leave a search marked as running that never started.
    searchActive = true;
    // The listener is null while the window tree does not hold the page. No reply could reach it
    // then, so the request is not sent and the selection comes back.
    if (link == nullptr || !request->listener || !link->send(request, false)) {
        Trace::print("unable to send the match request");
        returnToSelection();
    }
}

void PlayOnline::cancelSearch()
{
    setCancelEnabled(false);
    if (!searchActive) {
        searchEnded.emit();
        return;
    }
    // searchActive stays set while the cancel is out: if the server refuses it, the search is
    // still on and can be cancelled again.
    TesseraConductor* link = conductor();
    auto call = std::make_shared<CancelBattleMatchRpc>(windowReceiver(*this));
    if (link == nullptr || !call->listener || !link->send(call, false)) {
        Trace::print("unable to send the match cancel");
        keepSearching();
    }
}

// The server has taken the request, no more than that; the match itself is reported later through
// onBattleMatchResult.
void PlayOnline::onBattleMatchReq()
{
    // A search cancelled while its request was out has ended here: the late reply shows none.
    if (!searchActive)
        return;
    setCancelEnabled(true);
    showSearching(true);
}

void PlayOnline::onBattleMatchReqError(int faultCode, const std::string& faultString)
{
    // No search runs after a refusal: a later cancel must not wait for one. The player may have left
    // the page meanwhile, so the box names the request; a lost answer is said wherever he is.
    const bool shown = searchActive;
    // This clears searchActive, which is why its value was read first. A refusal after the search
    // has ended here is shown only if paidcalls::answerLost accepts the fault code.
    returnToSelection();
    if (shown || paidcalls::answerLost(faultCode))
        paidcalls::sayNotTaken(requestWhat_, faultCode, faultString);
}

void PlayOnline::onCancelBattleMatch()
{
    // The signal goes out before the reset, so searchActive is still set at this point.
    searchEnded.emit();
    returnToSelection();
}

void PlayOnline::onCancelBattleMatchError(int faultCode, const std::string& faultString)
{
    Trace::print("match cancel refused[%d]: %s", faultCode, faultString.c_str());
    keepSearching();
}

// Serves both a refused cancel and one that could not be sent. searchActive and the search panel
// stay untouched; only the button that cancelSearch turned off comes back, so the player can try
// again.
void PlayOnline::keepSearching()
{
    setCancelEnabled(true);
    showMessageDialog(messagekind::ok, cancelRefusedMessage, true, WindowScope::session());
    cancelRefused.emit();
}

void PlayOnline::onBattleMatchResult(MatchResult result, int gameId, MatchGameType /*gameType*/)
{
    if (result == MatchResult::Match)
        Trace::print("battlematch successfull, game %d created", gameId);
    else
        Trace::print("battlematch req failed");
    // Reset before the signal, so that whoever acts on matchFound finds the page back at its
    // selection. Any result other than Match ends the search with just a trace.
    returnToSelection();
    if (result == MatchResult::Match)
        matchFound.emit(gameId);
}

// Only the text and the button change. searchActive is left as it was, so a cancel after the
// reconnect is still sent if a search was on.
void PlayOnline::onReconnected()
{
    setCancelEnabled(true);
    showSearching(false);
}

// Runs when the dialog closes and stores the choice that onRestored reads back.
void PlayOnline::saveFreeToPlayOptions()
{
    if (freeToPlayDlg && Registry::instance() != nullptr)
        Registry::instance()->setFreeToPlay(freeToPlayDlg->getSelectedGameTypes());
}

void PlayOnline::savePayToPlayOptions()
{
    if (payToPlayDlg && Registry::instance() != nullptr)
        Registry::instance()->setPayToPlay(payToPlayDlg->getSelectedGameTypes());
}

void PlayOnline::openOwnedDialog(const std::shared_ptr<Window>& dialog)
{
    // Null when the definition could not be restored; the click then does nothing.
    if (!dialog)
        return;
    // Not modal: the home screen's menu (another page, Log off, Exit) stays in reach, and the
    // dialog goes with this page (onHidden).
    dialog->setShown(true, false);
    WindowManager::instance()->addWindow(false, dialog, WindowScope::session());
    standOver(*dialog);
}

// The dialog keeps its own place when the page is not held by the window tree, as there is then no
// shared pointer to lay it over.
void PlayOnline::standOver(Window& dialog)
{
    // Over this page wholly and below the home menu: no row of the page is left cut, and the menu
    // stays in sight and in reach.
    if (const auto self = std::dynamic_pointer_cast<Window>(windowReceiver(*this)))
        CoverController::layOver(dialog, self);
}

void PlayOnline::onHidden()
{
    Window::onHidden();
    // The list holds its own references, so a dialog stays alive while its close command runs.
    // Those not in the tree, not shown, already being removed or set to removeOnClose are passed
    // over.
    for (const std::shared_ptr<Window>& dialog :
        {std::static_pointer_cast<Window>(freeToPlayDlg), std::static_pointer_cast<Window>(payToPlayDlg),
            std::static_pointer_cast<Window>(coopDlg)})
        if (dialog && dialog->getParent() && dialog->isShownInTree() && !dialog->isRemovedInTree() && !dialog->removeOnClose)
            dialog->onCommand(WindowCommandType::click, "close");
}

// The page keeps no pointer to this dialog, so onHidden does not close it. Its two signals lead on
// to the lobby.
void PlayOnline::openPrivateGame()
{
    auto dialog = openDialog<CreateLobbyDlg>(CreateLobbyDlg::definitionName, WindowScope::session());
    if (!dialog) {
        Trace::print("unable to open the private game dialog");
        return;
    }
    standOver(*dialog);
    dialog->lobbyJoined.connect(this, &PlayOnline::onLobbyJoined);
    dialog->lobbyCreated.connect(this, &PlayOnline::onLobbyCreated);
}

void PlayOnline::onLobbyJoined(int chatRoomId, const std::string& lobbyName)
{
    Lobby::open(lobbyName, chatRoomId, false);
}

void PlayOnline::onLobbyCreated(int chatRoomId, bool isCoop, const std::string& lobbyName)
{
    Lobby::open(lobbyName, chatRoomId, true, isCoop);
}

// Emits nothing: callers send the signal that fits how the search ended. It can also be called
// with no search on.
void PlayOnline::returnToSelection()
{
    if (playSelection)
        playSelection->setShown(true, false);
    if (battleMatchSearch)
        battleMatchSearch->setShown(false, false);
    searchActive = false;
    showSearching(false);
}

void PlayOnline::setCancelEnabled(bool enabled)
{
    if (cancelButton)
        cancelButton->setEnabled(enabled);
}

void PlayOnline::showSearching(bool shown)
{
    if (searching)
        searching->setShown(shown, false);
}

} // namespace vx
