#include "app/PaidCalls.h"

#include "app/GameApp.h"
#include "brask/Trace.h"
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

Flight enterTournament(int tournamentId) { return EnterTournamentRpc::flightOf(tournamentId); }
Flight leaveTournament(int tournamentId) { return LeaveTournamentRpc::flightOf(tournamentId); }
Flight checkIn(int tournamentId) { return TournamentCheckInRpc::flightOf(tournamentId); }
Flight joinSitngo(int tournamentId) { return SubscribeToSitngoRpc::flightOf(tournamentId); }
Flight payToPlay() { return BattleMatchReqRpc::payToPlayFlight(); }
Flight buyPacks(const std::string& kind) { return BuyRpc::flightOf(0, kind); }
Flight openPack(const std::string& kind) { return OpenPackRpc::flightOf(kind); }
Flight launchLobby(const std::string& lobbyName) { return LaunchLobbyRpc::flightOf(lobbyName); }
Flight surrender(int gameId) { return SurrenderRpc::flightOf(gameId); }
Flight submitOrders(int gameId) { return SubmitOrdersRpc::flightOf(gameId); }
Flight saveDeck(int slot) { return SetPlayerDeckRpc::flightOf(slot); }

CallsInFlight* flights()
{
    GameApp* app = GameApp::instance();
    return app && app->conductor ? &app->conductor->callsInFlight : nullptr;
}

bool underWay(const Flight& flight)
{
    const CallsInFlight* held = flights();
    return held && held->holds(flight);
}

std::string underWayText(const std::string& what) { return what + " is under way."; }

void sayUnderWay(const std::string& what)
{
    // The call is the session's (the connection's), whatever page asked.
    showMessageDialog(messagekind::ok, underWayText(what), true, WindowScope::session());
}

void sayFailed(const std::string& what, const std::string& faultString)
{
    // A player who paid must read it: the box is the session's, not the game's that is on screen, so
    // the game's end does not take it away.
    showMessageDialog(messagekind::ok, what + " failed" + (faultString.empty() ? "." : ": " + faultString), true,
                      WindowScope::session());
}

bool send(const std::shared_ptr<Rpc>& call, const Flight& flight)
{
    GameApp* app = GameApp::instance();
    if (!app || !app->conductor) {
        Trace::print("no connection for %s", flight.method.c_str());
        return false;
    }
    return app->conductor->callsInFlight.send(*app->conductor, call, flight);
}

bool send(const std::shared_ptr<Rpc>& call, std::function<void(const Rpc& answered)> onAnswer)
{
    GameApp* app = GameApp::instance();
    if (!call)
        return false;
    if (!app || !app->conductor) {
        Trace::print("no connection for %s", call->methodName().c_str());
        return false;
    }
    // The hook is the call's own and runs from the call, which is alive while it runs.
    Rpc* const self = call.get();
    std::function<void(bool)> before = call->answered;
    call->answered = [self, before, onAnswer = std::move(onAnswer)](bool failed) {
        if (before)
            before(failed);
        if (onAnswer)
            onAnswer(*self);
    };
    if (!app->conductor->send(call, false)) {
        call->answered = std::move(before);
        return false;
    }
    return true;
}

} // namespace vx::paidcalls
