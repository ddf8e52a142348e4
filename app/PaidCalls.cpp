#include "app/PaidCalls.h"

#include "app/GameApp.h"
#include "brask/Trace.h"
#include "tessera/TesseraConductor.h"
#include "ui/ShowMessageDialog.h"
#include "ui/WindowManager.h"

namespace vx::paidcalls {

Flight enterTournament(int tournamentId) { return {"EnterTournament", std::to_string(tournamentId)}; }
Flight leaveTournament(int tournamentId) { return {"LeaveTournament", std::to_string(tournamentId)}; }
Flight joinSitngo(int tournamentId) { return {"SubscribeToSitngo", std::to_string(tournamentId)}; }
Flight buyPacks(const std::string& kind) { return {"Buy", kind}; }
Flight openPack(const std::string& kind) { return {"OpenPack", kind}; }
Flight launchLobby(const std::string& lobbyName) { return {"LaunchLobby", lobbyName}; }
Flight surrender(int gameId) { return {"Surrender", std::to_string(gameId)}; }
Flight submitOrders(int gameId) { return {"SubmitOrders", std::to_string(gameId)}; }
Flight saveDeck(int slot) { return {"SetPlayerDeck", std::to_string(slot)}; }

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

void sayUnderWay(const std::string& what)
{
    if (const auto box = showMessageDialog(messagekind::ok, what + " is under way.", true, false))
        WindowManager::instance()->addWindow(false, box);
}

void sayFailed(const std::string& what, const std::string& faultString)
{
    showMessageDialog(messagekind::ok, what + " failed" + (faultString.empty() ? "." : ": " + faultString), true, true);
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

} // namespace vx::paidcalls
