/*
 * Shows one tournament and lets the local player enter, check in, withdraw or join a running game.
 * setTournament subscribes, and the call waits until the page has a receiver. Status pushes then
 * reach onTournamentStatus, which replaces `record` and redraws texts, lists and buttons from it.
 * `awaited` tells whether a status has been read; before that the page shows a waiting or failure
 * text with its buttons off. Entering, leaving and checking in are tracked by tournament id
 * outside the page, so a call begun on an earlier page still holds the buttons here.
 */
#include "app/screens/TournamentDetails.h"

#include "app/ConnectionManager.h"
#include "app/PaidCalls.h"
#include "app/GameApp.h"
#include "app/screens/EnableWindow.h"
#include "app/screens/Sitngo.h"
#include "app/screens/TournamentsList.h"
#include "app/screens/WindowReceiver.h"
#include "brask/Trace.h"
#include "platform/FlashMainWindow.h"
#include "platform/Platform.h"
#include "tessera/FaultResponse.h"
#include "tessera/PrizeText.h"
#include "tessera/TesseraConductor.h"
#include "tessera/rpcs/EnterTournamentRpc.h"
#include "tessera/rpcs/LeaveTournamentRpc.h"
#include "tessera/rpcs/SubscribeToTournamentRpc.h"
#include "tessera/rpcs/TournamentCheckInRpc.h"
#include "tessera/rpcs/TournamentStatusPush.h"
#include "tessera/rpcs/UnsubscribeFromTournamentRpc.h"
#include "ui/GameStatusName.h"
#include "ui/MessageDialog.h"
#include "ui/ShowMessageDialog.h"
#include "ui/WindowCommandType.h"
#include "ui/WindowManager.h"
#include "world/services/ClientSession.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <limits>
#include <vector>

namespace vx {

VX_DEFINE_PERSISTABLE(TournamentDetails)
VX_REGISTER_PERSISTABLE(TournamentDetails)

namespace {

// The two faults that onEnterTournamentError puts into words when the server gives no reason.
constexpr int fewPacksFault = 171;
constexpr int fewPointsFault = 172;
constexpr size_t prizeLines = 5;
// The highest cost that costText still shows: 9999 is written out, 10000 turns the whole text into
// "unknown".
constexpr int64_t costLimit = 9999;

void showText(const std::shared_ptr<TextControlDr>& control, const std::string& text)
{
    if (control)
        control->text = text;
}

// Takes null, because a layout may lack the control. What is queued on the window is dropped
// before its "close" event runs.
void hideAtOnce(const std::shared_ptr<Window>& window)
{
    if (!window)
        return;
    window->clearPendingEvents();
    window->executeEvent("close");
}

// The timer counts down to a server time, shown in local time; the label is written anew.
void startTimer(TimerControl& timer, int64_t serverTime)
{
    const GameApp* app = GameApp::instance();
    // The same sum as in secondsToStart, so the shown countdown and the check-in window agree.
    // Without an app the server time is used as it is.
    timer.targetTime = serverTime + (app ? app->serverTimeOffset : 0);
    // Never a count a real update shows, so the next update writes the label even at 0 s left.
    timer.shownSeconds = -1;
}

bool seats(const TournamentGame& game, int playerId)
{
    return std::find(game.players.begin(), game.players.end(), playerId) != game.players.end();
}

// The sentence with the number where "%d" stands.
std::string withNumber(std::string sentence, int64_t number)
{
    // Only the first "%d" is replaced, and a sentence without one comes back unchanged.
    if (const size_t at = sentence.find("%d"); at != std::string::npos)
        sentence.replace(at, 2, std::to_string(number));
    return sentence;
}

// The round in which a player went out, with "still in" counting as the latest.
int eliminationOrder(const TournamentPlayer& player)
{
    return player.roundEliminated == 0 ? 9999 : player.roundEliminated;
}

} // namespace

void TournamentDetails::bindFields(ObjectBinder<TournamentDetails>& b)
{
    b.bind("games", &TournamentDetails::games)
        .bind("gamePlayers", &TournamentDetails::gamePlayers)
        .bind("players", &TournamentDetails::players)
        .bind("status", &TournamentDetails::status)
        .bind("details", &TournamentDetails::details)
        .bind("prizes", &TournamentDetails::prizes)
        .bind("timer", &TournamentDetails::timer)
        .bind("roundStartTimer", &TournamentDetails::roundStartTimer)
        .bind("join", &TournamentDetails::join)
        .bind("checkin", &TournamentDetails::checkin)
        .bind("enter", &TournamentDetails::enter)
        .bind("leave", &TournamentDetails::leave)
        .bind("chat", &TournamentDetails::chat)
        .bind("selector", &TournamentDetails::selector)
        .base<Window>();
}

// Copies the control pointers, the record and the subscription state, but starts with an empty
// has_slots, so signal connections stay with the source. open_, paid_ and the two waiting flags
// are not listed and are left to their defaults. A new member has to be listed here if a copy is
// to keep it.
TournamentDetails::TournamentDetails(const TournamentDetails& other)
    : MenuBase(other)
    , has_slots()
    , games(other.games)
    , gamePlayers(other.gamePlayers)
    , players(other.players)
    , status(other.status)
    , details(other.details)
    , prizes(other.prizes)
    , timer(other.timer)
    , roundStartTimer(other.roundStartTimer)
    , join(other.join)
    , checkin(other.checkin)
    , enter(other.enter)
    , leave(other.leave)
    , chat(other.chat)
    , selector(other.selector)
    , tournamentId(other.tournamentId)
    , record(other.record)
    , hidden(other.hidden)
    , selectedGameId(other.selectedGameId)
    , subscribed(other.subscribed)
    , refreshClock(other.refreshClock)
    , awaited(other.awaited)
{
}

// ---------------------------------------------------------------- life of the page

bool TournamentDetails::onRestored()
{
    // The list gives the order in which the children are added. A control that the layout does not
    // bind is null and is skipped.
    for (const std::shared_ptr<Window>& child : std::initializer_list<std::shared_ptr<Window>>{games, gamePlayers,
             players, status, details, prizes, timer, join, checkin, enter, leave, chat, roundStartTimer, selector})
        if (child)
            addChild(false, child);
    // `hidden` is not a bound field. It is searched for after the children are added, so that the
    // search can reach into them.
    findDescendant("hidden", hidden);
    hideAtOnce(roundStartTimer);
    if (games)
        games->selectionChanged.connect(this, &TournamentDetails::onGameSelected);
    if (selector)
        selector->levelChosen.connect(this, &TournamentDetails::onPrizeLevelChosen);
    if (GameApp* app = GameApp::instance(); !isRestored() && app && app->connectionManager)
        app->connectionManager->reconnected.connect(this, &TournamentDetails::onReconnected);
    // Entering, leaving and checking in may be under way from an earlier page: the buttons and the
    // headline follow the connection.
    paid_.sayOn(status);
    bindPaidButtons();
    // A copied page carries its source's `awaited`, so the waiting text is put up only when no
    // status has been read.
    if (!awaited.isRead())
        showAwaited();
    return MenuBase::onRestored();
}

// Null until the page is in the window tree. subscribe and sendWaiting rely on that to know
// whether a call can go out yet.
std::shared_ptr<TesseraReceiver> TournamentDetails::self()
{
    return windowReceiver(*this);
}

// Returns false without an app or a conductor. A subscription that could not leave for that reason
// shows up later, when update finds that the wait has run out.
bool TournamentDetails::sendCall(const std::shared_ptr<Rpc>& call)
{
    GameApp* app = GameApp::instance();
    if (!app || !app->conductor) {
        Trace::print("no connection for the tournament page");
        return false;
    }
    return app->conductor->send(call, false);
}

// Call this before the page opens or while it is unsubscribed: with `subscribed` set, only the id
// changes and no new call goes out.
void TournamentDetails::setTournament(int id)
{
    tournamentId = id;
    if (!subscribed)
        subscribe();
}

void TournamentDetails::subscribe()
{
    // Set even when the call has to wait, so that neither setTournament nor onOpenStart subscribes
    // a second time. subscribeWaiting_ tells the unsent state apart, and update does not run the
    // time limit while it is set.
    subscribed = true;
    awaited.start();
    // Openers set the tournament before the page is in the window tree, where the calls find it.
    if (const auto receiver = self()) {
        subscribeWaiting_ = false;
        sendCall(std::make_shared<SubscribeToTournamentRpc>(receiver, tournamentId));
    } else {
        subscribeWaiting_ = true;
    }
}

// Sends what was put off for want of a receiver. It is tried at opening and again on each update,
// and each flag is cleared before its call, so one request goes out once.
void TournamentDetails::sendWaiting()
{
    if (!subscribeWaiting_ && !pushWaiting_)
        return;
    const auto receiver = self();
    if (!receiver)
        return;
    // The push is registered ahead of the subscription, so that a status sent in answer to it
    // finds this page as its receiver.
    if (pushWaiting_) {
        pushWaiting_ = false;
        if (GameApp* app = GameApp::instance(); app && app->conductor)
            app->conductor->registerPush(std::make_shared<TournamentStatusPush>(receiver));
    }
    if (subscribeWaiting_) {
        subscribeWaiting_ = false;
        sendCall(std::make_shared<SubscribeToTournamentRpc>(receiver, tournamentId));
    }
}

void TournamentDetails::onOpenStart()
{
    // Registered by the open page only: a page under another one, or closed, must not take the
    // pushes of the page on top. Registered anew, as another page may have taken the name since.
    dropPushes();
    open_ = true;
    pushWaiting_ = true;
    // A page that was closed keeps its id but has `subscribed` cleared, so opening it again
    // subscribes here. Id 0 means that no tournament has been set yet, and setTournament will
    // subscribe later.
    if (tournamentId != 0 && !subscribed)
        subscribe();
    sendWaiting();
}

// Undoes onOpenStart: the push registration goes, whether done or still waiting, and the
// subscription ends. With open_ false, a check-in that fails afterwards is reported in a box
// instead of on the page.
void TournamentDetails::onCloseStart()
{
    open_ = false;
    pushWaiting_ = false;
    dropPushes();
    if (!subscribed)
        return;
    // Cleared before the waiting check, so both ways out leave the page ready to subscribe again
    // at the next opening.
    subscribed = false;
    if (subscribeWaiting_) {
        // Never sent: nothing to undo on the server.
        subscribeWaiting_ = false;
        return;
    }
    // No receiver is passed, so the closing page is not called back with the answer.
    sendCall(std::make_shared<UnsubscribeFromTournamentRpc>(nullptr));
}

void TournamentDetails::onReconnected()
{
    // A subscription still waiting needs no repeat, since sendWaiting will send it. One sent
    // before the connection dropped has to be made again.
    if (!subscribed || subscribeWaiting_)
        return;
    Trace::print("reconnecting to tournament %d events after reconnect", tournamentId);
    awaited.start();
    // If a status still counts as read after the restart, the page keeps showing that record
    // instead of the waiting text.
    if (!awaited.isRead())
        showAwaited();
    if (const auto receiver = self())
        sendCall(std::make_shared<SubscribeToTournamentRpc>(receiver, tournamentId));
}

bool TournamentDetails::update(float seconds, const platform::Rect& parentRect)
{
    // Tried on each frame because nothing tells the page when it has entered the window tree.
    sendWaiting();
    // Subscribed, and no status within a call's time: the tournament could not be read.
    if (subscribed && !subscribeWaiting_ && awaited.update(seconds)) {
        Trace::print("no status of tournament %d", tournamentId);
        showAwaited();
    }
    refreshClock += seconds;
    // Check-in opens by the clock and not by a push, so the buttons are worked out again about
    // once a second. This also picks up paid calls that have ended meanwhile.
    if (refreshClock > 1.0f) {
        refreshButtons();
        refreshClock = 0.0f;
    }
    return MenuBase::update(seconds, parentRect);
}

void TournamentDetails::onCommand(int type, const std::string& commandName)
{
    if (type != WindowCommandType::click) {
        Window::onCommand(type, commandName);
        return;
    }
    if (commandName == "back") {
        popRequested = true;
    } else if (commandName == "join") {
        int gameId = 0;
        if (findMyGame(localPlayerId(), gameId))
            if (GameApp* app = GameApp::instance())
                app->joinGame(gameId);
    } else if (commandName == "enter") {
        // Nothing is sent here: the call leaves from sendEnter when OK is pressed. If no dialog
        // could be made, the click does nothing.
        if (const auto question =
                makeMessageDialog(messagekind::okCancel, "enter this tournament for " + costText() + "?", true)) {
            question->okSignal.connect(this, &TournamentDetails::sendEnter);
            WindowManager::instance()->addWindow(false, question, WindowScope::session());
        }
    } else if (commandName == "checkin") {
        // Bound anew first, so that underWay asks about the tournament now in the record. Any of
        // the three calls being out blocks the check-in.
        bindPaidButtons();
        if (!paid_.underWay(checkin))
            sendCall(std::make_shared<TournamentCheckInRpc>(self(), record.tournamentId));
        // Done at once, so the buttons reflect the call just sent without waiting for the next
        // one-second refresh.
        refreshButtons();
    } else if (commandName == "leave") {
        if (const auto question = makeMessageDialog(messagekind::okCancel, "leave this tournament?", true)) {
            question->okSignal.connect(this, &TournamentDetails::sendLeave);
            WindowManager::instance()->addWindow(false, question, WindowScope::session());
        }
    } else {
        Window::onCommand(type, commandName);
    }
}

void TournamentDetails::sendEnter()
{
    sendEntry(std::make_shared<EnterTournamentRpc>(self(), record.tournamentId));
}

void TournamentDetails::sendLeave()
{
    sendEntry(std::make_shared<LeaveTournamentRpc>(self(), record.tournamentId));
}

// The common end of sendEnter and sendLeave, both run from the OK of a question. The question may
// have stood open for a while, so the state is checked now and not when the button was clicked.
void TournamentDetails::sendEntry(const std::shared_ptr<Rpc>& call)
{
    // A question answered after the status changed, or a second question's OK, asks nothing more.
    if (entryUnderWay())
        Trace::print("tournament %d: entering or leaving is under way", record.tournamentId);
    else
        sendCall(call);
    // Runs in both cases, so the buttons also catch up when the call was held back.
    refreshButtons();
}

bool TournamentDetails::entryUnderWay() const
{
    // Entering, leaving and checking in share the tournament's flight.
    return paidcalls::underWay(paidcalls::enterTournament(record.tournamentId));
}

// Before the first status the record has no usable id, so the page's own id is taken. That lets a
// call begun on an earlier page be found while this one is still waiting.
void TournamentDetails::bindPaidButtons()
{
    // The tournament named as a late failure names it. Entering, leaving and checking in undo or
    // contradict one another: while one is out every button is off and the line names that one.
    const int id = awaited.isRead() ? record.tournamentId : tournamentId;
    const std::string name = shownName();
    const std::vector<PaidButtons::Call> entry = {{paidcalls::enterTournament(id), "Entering " + name},
        {paidcalls::leaveTournament(id), "Withdrawing from " + name}, {paidcalls::checkIn(id), "Checking in to " + name}};
    paid_.bind(enter, entry);
    paid_.bind(leave, entry);
    paid_.bind(checkin, entry);
}

// The name from the record once there is one, otherwise the id: page 42 without a status gives
// "tournament 42". The failure messages and the button texts share it, so both name the tournament
// alike.
std::string TournamentDetails::shownName() const
{
    if (awaited.isRead() && !record.name.empty())
        return record.name;
    return "tournament " + std::to_string(tournamentId);
}

// ---------------------------------------------------------------- replies

void TournamentDetails::onSubscribeToTournament(int chatRoomId)
{
    // The answer to the subscription carries only the chat room. The tournament itself comes with
    // a status push, so the wait goes on here.
    if (chat)
        chat->setRoomId(chatRoomId);
}

void TournamentDetails::onSubscribeToTournamentError(int faultCode, const std::string& faultString)
{
    Trace::print("error subscribing to tournament %d[%d]: %s", tournamentId, faultCode, faultString.c_str());
    // Ends the wait. After a reconnect a record may already be on the page, and then it stays
    // there in spite of the failed subscription.
    awaited.fail();
    if (!awaited.isRead())
        showAwaited();
}

// An unreadable status counts as a failure only before the first readable one. Later on, the last
// record that was read stays on the page.
void TournamentDetails::onPushUnreadable(const std::string& pushName)
{
    if (pushName != "TournamentStatus" || awaited.isRead())
        return;
    awaited.fail();
    showAwaited();
}

// Blanks the parts that are drawn from a record, so no old facts stand beside the waiting or
// failure text. refreshButtons then takes its branch for an unread status, which turns the buttons
// off and empties the prize selector.
void TournamentDetails::showAwaited()
{
    paid_.show(awaited.text());
    showText(details, "");
    showText(prizes, "");
    hideAtOnce(timer);
    hideAtOnce(roundStartTimer);
    refreshButtons();
}

// Changes nothing on the page. The entry shows when a status push lists the player among the
// record's players.
void TournamentDetails::onEnterTournament()
{
    Trace::print("entered tournament %d", tournamentId);
}

void TournamentDetails::onEnterTournamentError(int faultCode, const std::string& faultString)
{
    Trace::print("error joining tournament[%d]: %s", faultCode, faultString.c_str());
    // Said as every failed entry is, by the tournament's name and with the server's reason, on the
    // page or over another; the known refusals a server leaves without words say what they are. A
    // lost answer is no refusal and is said as it is.
    std::string reason = faultString;
    // A reason from the server wins over these words. Fault 172 with an empty text gives "not
    // enough points to enter", while the same fault with a text passes that text on.
    if (reason.empty() && faultCode == fewPacksFault)
        reason = "not enough packs to enter";
    else if (reason.empty() && faultCode == fewPointsFault)
        reason = "not enough points to enter";
    paidcalls::sayNotTaken("Entering " + shownName(), faultCode, reason);
}

void TournamentDetails::onTournamentCheckIn()
{
    Trace::print("checked in");
    refreshButtons();
}

void TournamentDetails::onTournamentCheckInError(int faultCode, const std::string& faultString)
{
    Trace::print("checkin failed[%d]: %s", faultCode, faultString.c_str());
    // On the page the button comes back on; over another page a player who believes he checked in
    // would miss the start: the box names the tournament.
    if (!open_ || faultCode == LocalFault::unableToConnect || paidcalls::answerLost(faultCode))
        paidcalls::sayNotTaken("Checking in to " + shownName(), faultCode, faultString);
    refreshButtons();
}

void TournamentDetails::onLeaveTournament()
{
    Trace::print("left tournament %d", tournamentId);
}

void TournamentDetails::onLeaveTournamentError(int faultCode, const std::string& faultString)
{
    Trace::print("error withdrawing from tournament[%d]: %s", faultCode, faultString.c_str());
    // Leaving gives a paid seat up: a player must be able to tell a failed withdrawal from a done one.
    paidcalls::sayNotTaken("Withdrawing from " + shownName(), faultCode, faultString);
}

// onTournamentStatus drops a push when this returns true. A field newly shown on the page must be
// compared here unless the record's own equality covers it, or a change in that field alone would
// not be drawn.
bool TournamentDetails::sameRecord(const TournamentRecord& a, const TournamentRecord& b)
{
    // The protocol's equality leaves out what the page shows besides (costs, prizes, the round
    // timer), so a push that only starts the timer would otherwise never show it.
    return a == b && a.maxRounds == b.maxRounds && a.minPlayers == b.minPlayers && a.inviteOnly == b.inviteOnly
        && a.roundStartTimer == b.roundStartTimer && a.roundStartTime == b.roundStartTime
        && a.prizeCode == b.prizeCode && a.pointCost == b.pointCost && a.packCost == b.packCost
        && a.prizeTiers == b.prizeTiers;
}

void TournamentDetails::onTournamentStatus(const TournamentRecord& tournament)
{
    // Another tournament's news never replaces the one this page shows.
    if (tournamentId != 0 && tournament.tournamentId != tournamentId) {
        Trace::print("status of tournament %d ignored on the page of tournament %d", tournament.tournamentId,
            tournamentId);
        return;
    }
    if (awaited.isRead()) {
        using State = TournamentState;
        // Compared while `record` still holds the previous status, so this must stay ahead of the
        // assignment below. The first status has nothing to compare with and causes no flash.
        // Going from round 2 to round 3 while running flashes once, and so does the round timer
        // coming on.
        const bool flashes[] = {
            tournament.state == State::Running && tournament.round != record.round,
            !record.roundStartTimer && tournament.roundStartTimer,
            record.state == State::Running && tournament.state == State::Completed,
            record.state == State::Registering && tournament.state == State::Cancelled,
        };
        for (const bool flash : flashes)
            if (flash)
                platform::flashMainWindow();
    }
    // Taken before awaited.read() changes the answer. The first status is drawn even if it equals
    // the record the page started with.
    const bool first = !awaited.isRead();
    awaited.read();
    if (!first && sameRecord(tournament, record))
        return;
    record = tournament;

    // The levels go to the selector before refreshTexts runs, because the player-count bracket is
    // read from the selector's copy.
    if (selector) {
        selector->levels = record.prizeTiers;
        selector->refresh();
    }
    if (timer) {
        if (record.state == TournamentState::Registering) {
            startTimer(*timer, record.start);
            timer->setShown(true, false);
        } else {
            hideAtOnce(timer);
        }
    }
    // Emptied because its rows belong to the old record. If a game was selected, onGameSelected
    // below fills the list again from the new one.
    if (gamePlayers)
        gamePlayers->clear();
    refreshTexts();
    refreshPlayers();
    refreshGames();
    if (selectedGameId > 0)
        onGameSelected(selectedGameId);
    refreshButtons();
    if (roundStartTimer) {
        roundStartTimer->setShown(record.roundStartTimer, false);
        if (record.roundStartTimer) {
            startTimer(*roundStartTimer, record.roundStartTime);
            // `round` is the current round, so round 2 gives "Round 3 Starts In ". The sum is done
            // in 64 bits, so the largest int does not overflow.
            roundStartTimer->label = withNumber("Round %d Starts In ", int64_t{record.round} + 1);
        }
    }
}

// ---------------------------------------------------------------- the facts

int TournamentDetails::localPlayerId() const
{
    return static_cast<int>(ClientSession::instance()->playerId);
}

// Copies the entry into `out` and returns true, or returns false and leaves `out` as it was.
// Callers must not read `out` as a real player after false.
bool TournamentDetails::findPlayer(int playerId, TournamentPlayer& out) const
{
    const auto found = std::find_if(record.players.begin(), record.players.end(),
        [&](const TournamentPlayer& p) { return p.playerId == playerId; });
    if (found == record.players.end())
        return false;
    out = *found;
    return true;
}

// Looks through the games of all rounds. If the player sits in several running games the last one
// in the record wins, and `gameId` is left alone when there is none.
bool TournamentDetails::findMyGame(int playerId, int& gameId) const
{
    bool found = false;
    for (const TournamentGame& game : record.games) {
        if (game.state == GameStatus::Running && seats(game, playerId)) {
            gameId = game.gameId;
            found = true;
        }
    }
    return found;
}

// Players per team times teams per game, the latter raised to the number of rounds. With 2 per
// team, 4 teams per game and 3 rounds the total goes 2, 8, 32, 128.
int64_t TournamentDetails::capacity() const
{
    // Server values may be anything: the product is held at the ends of the range, never wrapped.
    constexpr int64_t most = std::numeric_limits<int64_t>::max();
    constexpr int64_t least = std::numeric_limits<int64_t>::min();
    const int64_t factor = record.teamsPerGame;
    const int rounds = std::max(record.maxRounds, 0);
    int64_t total = record.playersPerTeam;
    // A factor of 1 never changes the total. Without this exit the loop would run through all of
    // maxRounds, however large the server made it.
    if (rounds == 0 || factor == 1)
        return total;
    if (factor == 0)
        return 0;
    // A factor of -1 only flips the sign each round, so it would never leave the range either. An
    // even number of rounds gives the total back.
    if (factor == -1)
        return rounds % 2 == 0 ? total : -total;
    // |factor| >= 2: the product leaves the range within 63 rounds.
    for (int round = 0; round < rounds && total != 0; ++round) {
        int64_t next = 0;
        // On overflow the sign of the true product picks the end of the range: different signs
        // give the lowest value, equal signs the highest. A total of 0 has already ended the loop.
        if (__builtin_mul_overflow(total, factor, &next))
            return (total < 0) != (factor < 0) ? least : most;
        total = next;
    }
    return total;
}

bool TournamentDetails::isFull() const
{
    // The size is made signed first, so that a zero or negative capacity compares correctly and
    // counts as full. With a capacity of 128, the 128th player closes the entry.
    return static_cast<int64_t>(record.players.size()) >= capacity();
}

// Positive before the start and negative after it. A start of 1000 with an offset of 20 and a
// local clock at 900 leaves 120 seconds.
int64_t TournamentDetails::secondsToStart() const
{
    const GameApp* app = GameApp::instance();
    const int64_t offset = app ? app->serverTimeOffset : 0;
    return record.start + offset - platform::Platform::instance().clock().wallClock().seconds;
}

std::string TournamentDetails::costText() const
{
    const int64_t points = record.pointCost;
    const int64_t packs = record.packCost;
    // One value out of range spoils the whole text: 10000 points and 2 packs read "unknown", not
    // "2 packs".
    if (points > costLimit || packs > costLimit || points < 0 || packs < 0)
        return "unknown";
    return TournamentsList::costText(record.pointCost, record.packCost);
}

// The position in the table gives the number: "T-LEVEL3" is at index 2 and becomes "Prize Level
// 3". The match is exact, and other codes read "Custom Prizes".
std::string TournamentDetails::prizeLevelName(const std::string& prizeCode)
{
    static const std::array<const char*, 5> codes = {"T-LEVEL1", "T-LEVEL2", "T-LEVEL3", "T-LEVEL4", "T-LEVEL5"};
    for (size_t i = 0; i < codes.size(); ++i)
        if (prizeCode == codes[i])
            return "Prize Level " + std::to_string(i + 1);
    return "Custom Prizes";
}

// A game may seat an id that the record's player list does not have; it is shown as "-".
std::string TournamentDetails::playerName(int playerId) const
{
    TournamentPlayer entry;
    return findPlayer(playerId, entry) ? entry.name : "-";
}

int TournamentDetails::seatColour(int seat, int playersPerTeam)
{
    // Without a team size no seat has a team; its name stays white.
    if (playersPerTeam <= 0)
        return 0;
    // Seats are filled team by team. With 2 players per team, seat 5 belongs to team 5 / 2 = 2 and
    // gets colour 2. Teams past the sixth fall back to 0.
    static const std::array<int, 6> colours = {0, 3, 2, 1, 4, 5};
    const int team = seat / playersPerTeam;
    return team >= 0 && team < static_cast<int>(colours.size()) ? colours[static_cast<size_t>(team)] : 0;
}

std::string TournamentDetails::startText(int64_t start)
{
    return TournamentsList::formatDate(start);
}

// Picks the headline for the local player, and the order of the tests carries meaning. Players not
// entered are answered first, then registration, then elimination, then the ended states. Only a
// player still in a tournament that goes on reaches the lookup of his game.
std::string TournamentDetails::statusMessage() const
{
    using State = TournamentState;
    TournamentPlayer entry;
    if (!findPlayer(localPlayerId(), entry)) {
        switch (record.state) {
        case State::Running:
            return "Tournament has started - you cannot join at this time";
        case State::Completed:
            return "Tournament is completed - you did not play in this tournament";
        case State::Cancelled:
            return "Tournament has been cancelled - not enough players";
        default:
            return "You are not entered in this tournament - press Enter Tournament to join!";
        }
    }
    // 0 while the player is still in, otherwise the round he went out. It is tested before the
    // ended states, so an eliminated player is told his round even when the tournament is over.
    const int out = entry.roundEliminated;
    if (record.state == State::Registering && entry.checkedIn)
        return "You are Checked in.  Waiting for tournament to start";
    if (record.state == State::Registering)
        return secondsToStart() <= checkInWindowSeconds ? "You must check in within 30 minutes of the tournament start time"
                                                        : "You must check in before the tournament starts";
    if (out >= 1)
        return withNumber(record.state == State::Completed ? "Tournament is over -- you were eliminated in round %d"
                                                       : "You were eliminated in round %d",
            out);
    if (record.state == State::Cancelled)
        return "Tournament has been cancelled - not enough players.  Your entry fee has been refunded";
    // Eliminated players have returned above, so whoever gets here was still in when the
    // tournament completed.
    if (record.state == State::Completed)
        return "YOU WON!";

    // The player's game in the current round only. A player still in without a seat in this round
    // has a bye. Had he two games in the round, the later one in the list would count.
    const TournamentGame* mine = nullptr;
    for (const TournamentGame& game : record.games)
        if (game.round == record.round && seats(game, localPlayerId()))
            mine = &game;
    if (!mine)
        return "You got a bye -- waiting for next round to start";
    // There is no default: a state value outside these four leaves the switch and gets the
    // "unknown state" sentence. In a running game, turn 0 means that it has not started.
    switch (mine->state) {
    case GameStatus::Running:
        return mine->turn != 0
            ? "You are playing in game " + std::to_string(mine->gameId) + " which is on turn " + std::to_string(mine->turn)
            : withNumber("You are in game %d which is waiting to start", mine->gameId);
    case GameStatus::Completed:
        return withNumber("You won game %d this round and are waiting for the next round", mine->gameId);
    case GameStatus::Paused:
        return withNumber("You are playing in game %d which has been paused", mine->gameId);
    case GameStatus::Error:
        return withNumber("You are playing in game %d which encountered an error", mine->gameId);
    }
    return withNumber("You are playing in game %d in unknown state", mine->gameId);
}

// ---------------------------------------------------------------- texts and lists

void TournamentDetails::refreshTexts()
{
    // Choosing a prize level leads here too, possibly before any status was read. There would then
    // be no record to describe.
    if (!awaited.isRead()) {
        showAwaited();
        return;
    }
    // Stays "Unknown" if the server sends a state outside the four cases.
    const char* stateText = "Unknown";
    switch (record.state) {
    case TournamentState::Registering:
        stateText = record.inviteOnly ? "Invite Only" : "Accepting Players";
        break;
    case TournamentState::Running:
        stateText = "Running";
        break;
    case TournamentState::Completed:
        stateText = "Completed";
        break;
    case TournamentState::Cancelled:
        stateText = "Cancelled";
        break;
    }
    paid_.show(statusMessage());

    const auto remaining = std::count_if(record.players.begin(), record.players.end(),
        [](const TournamentPlayer& p) { return p.roundEliminated == 0; });
    const auto checkedIn = std::count_if(record.players.begin(), record.players.end(),
        [](const TournamentPlayer& p) { return p.checkedIn; });
    showText(details, "Name: " + record.name + "\nType: " + Sitngo::gameTypeName(record.type) +
        "\nRound: " + std::to_string(record.round) + "\nState: " + stateText + "\nStart: " + startText(record.start) +
        "\nCurrent Players: " + std::to_string(record.players.size()) +
        "\nPlayers Remaining: " + std::to_string(remaining) +
        "\nMinimum Players To Start: " + std::to_string(record.minPlayers) +
        "\nPlayers Checked In: " + std::to_string(checkedIn));

    // Without a selector the first prize level is shown.
    const int index = selector ? selector->chosenIndex : 0;
    // Starts with "none" in each place, so a level with fewer than five prizes still fills the
    // text. Prizes past the fifth are not shown, and an index without a tier leaves all five at
    // "none".
    std::vector<std::string> lines(prizeLines, "none");
    if (index >= 0 && static_cast<size_t>(index) < record.prizeTiers.size()) {
        const auto& levelPrizes = record.prizeTiers[static_cast<size_t>(index)].prizes;
        for (size_t i = 0; i < levelPrizes.size() && i < prizeLines; ++i)
            lines[i] = prizeText(levelPrizes[i], false);
    }
    // The bracket reads the selector's copy of the levels, which the page gave it with the record.
    const std::vector<PrizeTier> none;
    const std::vector<PrizeTier>& levels = selector ? selector->levels : none;
    const auto minPlayersAt = [&](int at) -> int64_t {
        return at >= 0 && static_cast<size_t>(at) < levels.size() ? levels[static_cast<size_t>(at)].minPlayers : 0;
    };
    // A level reaches from its own minimum up to one below the next level's, and 0 means that
    // there is no such bound. With minimums 8 and 16, index 0 gives "8-15" and index 1 gives "is >
    // 15". A first level with minimum 0 before one of 8 gives "1-7".
    const int64_t from = minPlayersAt(index);
    const int64_t below = minPlayersAt(index + 1);
    std::string bracket;
    if (from != 0 && below != 0)
        bracket = "[if player count: " + std::to_string(from) + "-" + std::to_string(below - 1) + "]";
    else if (from != 0)
        bracket = "[if player count is > " + std::to_string(from - 1) + "]";
    else if (below != 0)
        bracket = "[if player count: 1-" + std::to_string(below - 1) + "]";
    showText(prizes, "Cost: " + costText() + "\n" + prizeLevelName(record.prizeCode) + bracket + ":\n1st: " + lines[0] +
        "\n2nd: " + lines[1] + "\n3rd: " + lines[2] + "\n4th: " + lines[3] + "\n5th: " + lines[4]);
}

void TournamentDetails::refreshPlayers()
{
    // Names are kept back while players are being accepted and after a cancellation. The local
    // player still sees his own name in the list.
    const bool namesHidden =
        record.state == TournamentState::Registering || record.state == TournamentState::Cancelled;
    if (hidden)
        hidden->setShown(namesHidden, false);

    std::vector<TournamentPlayer> sorted = record.players;
    // Players still in come first, then those who lasted longest: rounds 0, 3 and 1 are listed in
    // that order. Equal rounds go by name. The copy is sorted, so the record keeps the server's
    // order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const TournamentPlayer& a, const TournamentPlayer& b) {
        if (eliminationOrder(a) != eliminationOrder(b))
            return eliminationOrder(a) > eliminationOrder(b);
        return ListView::sortsBefore(a.name, b.name);
    });
    const int me = localPlayerId();
    std::vector<ListRow> rows;
    rows.reserve(sorted.size());
    for (const TournamentPlayer& entry : sorted) {
        ListRow row;
        row.key = entry.playerId;
        row.cells.push_back({namesHidden && entry.playerId != me ? "<hidden>" : entry.name, 0});
        // Stays empty for a player who is still in, except that a check-in is named while the
        // tournament is registering.
        std::string state;
        if (entry.roundEliminated > 0)
            state = withNumber("eliminated round %d", entry.roundEliminated);
        else if (record.state == TournamentState::Registering && entry.checkedIn)
            state = "checked in";
        row.cells.push_back({state, 0});
        rows.push_back(std::move(row));
    }
    if (players)
        players->setRows(rows);
}

void TournamentDetails::refreshGames()
{
    std::vector<ListRow> rows;
    for (const TournamentGame& game : record.games) {
        // Only the current round is listed. Games of earlier rounds stay in the record, where
        // onGameSelected can still find them.
        if (game.round != record.round)
            continue;
        ListRow row;
        row.key = game.gameId;
        row.cells = {{std::to_string(game.gameId), 0}, {std::to_string(game.players.size()), 0},
            {std::to_string(game.turn), 0}, {gameStatusName(static_cast<int>(game.state), game.turn), 0}};
        rows.push_back(std::move(row));
    }
    if (games)
        games->setRows(rows);
}

// Runs when the player picks a game and again after each changed record, which keeps the seats
// current. If the remembered game is no longer in the record, the list stays empty.
void TournamentDetails::onGameSelected(int gameId)
{
    selectedGameId = gameId;
    if (!gamePlayers)
        return;
    gamePlayers->clear();
    for (const TournamentGame& game : record.games) {
        if (game.gameId != gameId)
            continue;
        for (size_t seat = 0; seat < game.players.size(); ++seat) {
            const int playerId = game.players[seat];
            TournamentPlayer entry;
            // An id missing from the player list does not count as eliminated; its row shows "-"
            // and an empty state.
            const bool out = findPlayer(playerId, entry) && entry.roundEliminated > 0;
            ListRow row;
            row.key = playerId;
            row.cells = {{playerName(playerId), seatColour(static_cast<int>(seat), record.playersPerTeam)},
                {out ? "eliminated" : "", 0}};
            gamePlayers->addRow(row);
        }
    }
}

void TournamentDetails::onPrizeLevelChosen(int /*levelIndex*/)
{
    // refreshTexts reads the chosen index from the selector itself, so the argument is not needed.
    refreshTexts();
}

void TournamentDetails::refreshButtons()
{
    bindPaidButtons();
    // Off by default: the branch for an entered player does not mention it again, so he cannot
    // enter twice.
    paid_.offer(enter, false);
    if (!awaited.isRead()) {
        for (const auto& button : {leave, checkin})
            paid_.offer(button, false);
        enableWindow(join, false);
        // No levels: every level button off.
        if (selector) {
            selector->levels.clear();
            selector->refresh();
        }
        return;
    }
    TournamentPlayer entry;
    const bool entered = findPlayer(localPlayerId(), entry);
    const TournamentState state = record.state;
    if (entered) {
        // A player who has gone out, or whose tournament has ended, has no seat left to give up.
        // While the tournament runs, a player still in may withdraw.
        paid_.offer(leave, entry.roundEliminated <= 0 && state != TournamentState::Completed
                && state != TournamentState::Cancelled);
        // Offered only in the last checkInWindowSeconds before the start, and once the start time
        // has passed it stays offered for as long as the state is still registering.
        paid_.offer(checkin, !entry.checkedIn && state == TournamentState::Registering
                && secondsToStart() < checkInWindowSeconds);
    } else {
        paid_.offer(enter, state == TournamentState::Registering && !record.inviteOnly && !isFull());
        paid_.offer(leave, false);
        paid_.offer(checkin, false);
    }
    int gameId = 0;
    // Follows from the seat in a running game and not from `entered`. The id found here is not
    // used, since the click looks it up again.
    enableWindow(join, findMyGame(localPlayerId(), gameId));
}

} // namespace vx
