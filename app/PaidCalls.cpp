/*
 * Gives pages one way to name, check, send and report paid calls. A page builds a kind, asks
 * underWay or heldText about it through the connection's calls in flight, then sends the call and
 * passes a failed answer to sayNotTaken. That function splits the outcome: a refusal gets its own
 * box, while a lost answer goes to LostAnswers by name. The application and its conductor are
 * looked up anew on each use, so nothing here keeps state between calls.
 */
#include "app/PaidCalls.h"

#include "app/GameApp.h"
#include "app/LostAnswers.h"
#include "brask/Trace.h"
#include "tessera/FaultResponse.h"
#include "tessera/TesseraConductor.h"
#include "tessera/rpcs/BattleMatchReqRpc.h"
#include "tessera/rpcs/BuyRpc.h"
#include "tessera/rpcs/EnterTournamentRpc.h"
#include "tessera/rpcs/LaunchLobbyRpc.h"
#include "tessera/rpcs/LeaveTournamentRpc.h"
#include "tessera/rpcs/OpenPackRpc.h"
#include "tessera/rpcs/SetPlayerDeckRpc.h"
#include "tessera/rpcs/SubmitOrdersRpc.h"
#include "tessera/rpcs/SubscribeToSitngoRpc.h"
#include "tessera/rpcs/SurrenderRpc.h"
#include "tessera/rpcs/TournamentCheckInRpc.h"
#include "ui/ShowMessageDialog.h"
#include "ui/WindowManager.h"

#include <utility>

namespace vx::paidcalls {

CallKind enterTournament(int tournamentId) { return EnterTournamentRpc::kindOf(tournamentId); }
CallKind leaveTournament(int tournamentId) { return LeaveTournamentRpc::kindOf(tournamentId); }
CallKind checkIn(int tournamentId) { return TournamentCheckInRpc::kindOf(tournamentId); }
CallKind joinSitngo(int tournamentId) { return SubscribeToSitngoRpc::kindOf(tournamentId); }
CallKind freeToPlay() { return BattleMatchReqRpc::kindOf(false, false); }
CallKind payToPlay() { return BattleMatchReqRpc::kindOf(true, false); }
CallKind coop() { return BattleMatchReqRpc::kindOf(false, true); }
CallKind buyPacks(const std::string& kind) { return BuyRpc::kindOf(0, kind); }
CallKind openPack(const std::string& kind) { return OpenPackRpc::kindOf(kind); }
CallKind launchLobby(const std::string& lobbyName) { return LaunchLobbyRpc::kindOf(lobbyName); }
CallKind surrender(int gameId) { return SurrenderRpc::kindOf(gameId); }
CallKind submitOrders(int gameId) { return SubmitOrdersRpc::kindOf(gameId); }
CallKind saveDeck(int slot) { return SetPlayerDeckRpc::kindOf(slot); }

// The pointer leads into the conductor and is not owned: ask again on each use rather than keep
// it.
CallsInFlight* flights()
{
    GameApp* app = GameApp::instance();
    return app && app->conductor ? &app->conductor->callsInFlight : nullptr;
}

// A kind may have no flight; it then counts as not under way, and the dereference relies on that
// test coming first.
bool underWay(const CallKind& call)
{
    const CallsInFlight* held = flights();
    return held && call.flight() && held->holds(*call.flight());
}

bool underWayItself(const CallKind& call)
{
    const CallsInFlight* held = flights();
    // With an entry held, asking about the withdrawal from the same tournament gives false here
    // but true from underWay, because the two share a flight and differ in act.
    return held && call.flight() && held->actOf(*call.flight()) == call.act();
}

std::string underWayText(const std::string& what) { return what + " is under way."; }

std::string heldText(const CallKind& call, const std::string& what)
{
    const CallsInFlight* held = flights();
    if (held && call.flight() && held->unsettled(*call.flight()))
        return what + ": the answer did not come; the game will ask the server.";
    return underWayText(what);
}

void sayUnderWay(const std::string& what)
{
    // The call is the session's (the connection's), whatever page asked.
    showMessageDialog(messagekind::ok, underWayText(what), true, WindowScope::session());
}

bool answerLost(int faultCode) { return faultCode == LocalFault::answerLost; }

std::string notTakenText(const std::string& what, int faultCode, const std::string& faultString)
{
    if (answerLost(faultCode))
        return LostAnswers::lostText(what);
    return what + " failed" + (faultString.empty() ? "." : ": " + faultString);
}

void sayNotTaken(const std::string& what, int faultCode, const std::string& faultString)
{
    if (answerLost(faultCode)) {
        // Said once, by the lost answers, which ask the server and say its word; the calls in
        // flight hear of the loss right after the page.
        GameApp* app = GameApp::instance();
        // Without lost answers to tell, the function ends with no box shown.
        if (app && app->lostAnswers)
            app->lostAnswers->name(what);
        return;
    }
    // A player who paid must read it: the box is the session's, not the game's that is on screen, so
    // the game's end does not take it away.
    showMessageDialog(messagekind::ok, notTakenText(what, faultCode, faultString), true, WindowScope::session());
}

bool send(const std::shared_ptr<Rpc>& call, const CallKind& kind)
{
    GameApp* app = GameApp::instance();
    if (!app || !app->conductor) {
        Trace::print("no connection for %s", kind.act().c_str());
        return false;
    }
    return app->conductor->callsInFlight.send(*app->conductor, call, kind, false);
}

bool send(const std::shared_ptr<Rpc>& call, std::function<void(const Rpc& answered)> onAnswer)
{
    GameApp* app = GameApp::instance();
    // Checked before the connection, because the trace below reads the call's method name.
    if (!call)
        return false;
    if (!app || !app->conductor) {
        Trace::print("no connection for %s", call->methodName().c_str());
        return false;
    }
    // The hook is the call's own and runs from the call, which is alive while it runs.
    Rpc* const self = call.get();
    // An earlier hook is kept and runs first, so setting onAnswer does not silence it.
    std::function<void(bool)> before = call->answered;
    // The raw pointer matters: a shared_ptr captured in the call's own hook would make the call
    // own itself and never be freed.
    call->answered = [self, before, onAnswer = std::move(onAnswer)](bool failed) {
        if (before)
            before(failed);
        if (onAnswer)
            onAnswer(*self);
    };
    if (!app->conductor->send(call, false)) {
        // Nothing was sent, so the old hook goes back; a second try with the same call would
        // otherwise wrap this one and run both.
        call->answered = std::move(before);
        return false;
    }
    return true;
}

} // namespace vx::paidcalls
