#pragma once

#include "app/screens/AwaitedRecord.h"
#include "app/screens/ChatControl.h"
#include "app/screens/PaidButtons.h"
#include "app/screens/PrizeSlotSelector.h"
#include "brask/HasSlots.h"
#include "tessera/TournamentRecord.h"
#include "ui/ListView.h"
#include "ui/MenuBase.h"
#include "ui/TextControlDr.h"
#include "ui/TimerControl.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vx {

class Rpc;

// The page of one tournament ("ui/tournaments/tournamentDetails"): the local player's status, the
// tournament's facts and prizes, its players, the games of the round, countdowns to the start and
// to the next round, the tournament's chat room, and the buttons to enter, check in, leave and
// join the player's running game. Openers restore it, call setTournament and push it:
//
//   std::shared_ptr<MenuBase> page;
//   if (restoreDefinedObject(TournamentDetails::definitionName, page)) {
//       std::static_pointer_cast<TournamentDetails>(page)->setTournament(id);
//       MenuStack::instance()->push(page, WindowScope::session());
//   }
//
// The server sends the whole tournament in a "TournamentStatus" push while the page is subscribed;
// the page shows the last one. The push is registered while the page is open and given up when
// it closes, so a page under another one, or gone, hears nothing.
class TournamentDetails : public MenuBase, public has_slots {
    VX_PERSISTABLE(TournamentDetails)

public:
    static constexpr const char* definitionName = "ui/tournaments/tournamentDetails";
    // Seconds before the start from which an entered player may check in.
    static constexpr int checkInWindowSeconds = 1800;

    static void bindFields(ObjectBinder<TournamentDetails>& b);

    TournamentDetails() = default;
    TournamentDetails(const TournamentDetails& other);

    // The tournament to show; subscribes to it unless already subscribed.
    void setTournament(int id);

    // Adds the children, finds "hidden", hides the round timer and connects the lists, the
    // selector and the connection manager's reconnected signal.
    bool onRestored() override;
    // Registers the status push and subscribes again when a tournament was set.
    void onOpenStart() override;
    // Gives the push up and unsubscribes when subscribed.
    void onCloseStart() override;
    void onCommand(int type, const std::string& commandName) override;
    // Refreshes the buttons about once a second, so the check-in window follows the clock.
    bool update(float seconds, const platform::Rect& parentRect) override;

    // Replies and the push.
    void onSubscribeToTournament(int chatRoomId) override;
    // The tournament could not be asked for: the page says so, its buttons stay off.
    void onSubscribeToTournamentError(int faultCode, const std::string& faultString) override;
    // A status that could not be read, before any that could: said as above.
    void onPushUnreadable(const std::string& pushName) override;
    void onTournamentStatus(const TournamentRecord& tournament) override;
    void onEnterTournament() override;
    void onEnterTournamentError(int faultCode, const std::string& faultString) override;
    void onTournamentCheckIn() override;
    void onTournamentCheckInError(int faultCode, const std::string& faultString) override;
    void onLeaveTournament() override;
    void onLeaveTournamentError(int faultCode, const std::string& faultString) override;

    // Answers of the questions, the reconnection, and the choices in "games" and "selector".
    void sendEnter();
    void sendLeave();
    void onReconnected();
    void onGameSelected(int gameId);
    void onPrizeLevelChosen(int levelIndex);

    void refreshButtons();
    void refreshTexts();
    void refreshPlayers();
    void refreshGames();

    // The first entry of the player; false when the player has not entered.
    bool findPlayer(int playerId, TournamentPlayer& out) const;
    // The last running game of the round list that seats the player.
    bool findMyGame(int playerId, int& gameId) const;
    // At least as many players as the tournament can seat.
    bool isFull() const;
    // playersPerTeam x teamsPerGame ^ maxRounds, held at INT64_MAX rather than overflowing.
    int64_t capacity() const;
    // The local player's status sentence.
    std::string statusMessage() const;
    // "150 points and 2 packs", "1 packs", "free"; "unknown" for costs outside 0 to 9999.
    std::string costText() const;
    // The player's name in the record, "-" when absent.
    std::string playerName(int playerId) const;
    // Start + server clock offset - now, in whole seconds.
    int64_t secondsToStart() const;

    // "Prize Level 1" to "Prize Level 5" for "T-LEVEL1" to "T-LEVEL5", else "Custom Prizes".
    static std::string prizeLevelName(const std::string& prizeCode);
    // The colour index of a game's seat: by its team (seat / playersPerTeam); 0 when the record
    // gives no team size.
    static int seatColour(int seat, int playersPerTeam);
    // The record's start in the machine's time zone, "MM/DD/YY hh:mm"; "-" beyond the calendar.
    static std::string startText(int64_t start);
    // Whether the page shows the record as it is: every field the server sends.
    static bool sameRecord(const TournamentRecord& a, const TournamentRecord& b);

    std::shared_ptr<ListView> games;
    std::shared_ptr<ListView> gamePlayers;
    std::shared_ptr<ListView> players;
    std::shared_ptr<TextControlDr> status;
    std::shared_ptr<TextControlDr> details;
    std::shared_ptr<TextControlDr> prizes;
    std::shared_ptr<TimerControl> timer;
    std::shared_ptr<TimerControl> roundStartTimer;
    std::shared_ptr<Window> join;
    std::shared_ptr<Window> checkin;
    std::shared_ptr<Window> enter;
    std::shared_ptr<Window> leave;
    std::shared_ptr<ChatControl> chat;
    std::shared_ptr<PrizeSlotSelector> selector;

    int tournamentId = 0;
    TournamentRecord record;
    // Shown while the other players' names are hidden.
    std::shared_ptr<Window> hidden;
    int selectedGameId = 0;
    // A subscription was asked for and not undone by a close.
    bool subscribed = false;
    float refreshClock = 0.0f;
    // Until a readable status arrives the page says it is loading, or that the tournament could
    // not be read, and every button is off.
    AwaitedRecord awaited{"tournament"};

private:
    // The page as the receiver of its calls: known once it is in the window tree.
    std::shared_ptr<TesseraReceiver> self();
    bool sendCall(const std::shared_ptr<Rpc>& call);
    // Entering or leaving, held on the connection until the reply.
    void sendEntry(const std::shared_ptr<Rpc>& call);
    // Entering or leaving this tournament is under way, from this page or an earlier one.
    bool entryUnderWay() const;
    // Enter, leave and check in, bound to their calls' flights: off, and the headline saying so,
    // while a call about this tournament is under way.
    void bindPaidButtons();
    // The tournament as a late failure names it: its name once read, else its number.
    std::string shownName() const;
    void subscribe();
    // Sends what waited for the page to be in the tree.
    void sendWaiting();
    int localPlayerId() const;
    // What the page shows while it has no readable status: the wait's sentence, no facts, no
    // prizes, every button off.
    void showAwaited();

    bool subscribeWaiting_ = false;
    bool pushWaiting_ = false;
    // The page is on screen: a reply that finds it closed names the tournament it is about.
    bool open_ = false;
    PaidButtons paid_;
};

} // namespace vx
