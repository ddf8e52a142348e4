#pragma once

#include "tessera/CallsInFlight.h"

#include <memory>
#include <string>

namespace vx {

class Rpc;

// The paid or irreversible calls of the client, as the connection holds them while they are under
// way (see CallsInFlight): one name per call and subject, so that the page that sends a call and
// every page that offers it again ask about the same flight.
namespace paidcalls {

using Flight = CallsInFlight::Flight;

Flight enterTournament(int tournamentId);
Flight leaveTournament(int tournamentId);
Flight joinSitngo(int tournamentId);
Flight buyPacks(const std::string& kind);
Flight openPack(const std::string& kind);
Flight launchLobby(const std::string& lobbyName);
Flight surrender(int gameId);
Flight submitOrders(int gameId);
Flight saveDeck(int slot);

// The application's connection's flights; null without an application or a connection.
CallsInFlight* flights();
// Whether the call is under way.
bool underWay(const Flight& flight);
// Tells the player that what he asked for again ("Entering Spring Cup") is under way.
void sayUnderWay(const std::string& what);
// Tells the player that what he asked for ("Entering Spring Cup") failed, with the server's text:
// the answer may come after the page that sent it was left, so the box names the call.
void sayFailed(const std::string& what, const std::string& faultString);
// Sends the call held under its flight; false, with nothing sent, without a connection, while the
// flight is under way or when the connection refuses it.
bool send(const std::shared_ptr<Rpc>& call, const Flight& flight);

} // namespace paidcalls

} // namespace vx
