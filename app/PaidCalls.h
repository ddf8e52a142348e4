#pragma once

#include "tessera/CallsInFlight.h"

#include <functional>
#include <memory>
#include <string>

namespace vx {

class Rpc;

// The paid or irreversible calls of the client, as the connection holds them while they are under
// way (see CallsInFlight): one kind per call and subject, so that the page that sends a call and
// every page that offers it again ask about the same flight. Each kind is the one the call's own
// class gives itself, and the connection holds every such call whoever sends it. Calls that undo
// one another share a flight: entering, withdrawing from and checking in to a tournament; the
// free, pay-to-play and co-op match searches.
namespace paidcalls {

using Flight = CallsInFlight::Flight;

CallKind enterTournament(int tournamentId);
CallKind leaveTournament(int tournamentId);
CallKind checkIn(int tournamentId);
CallKind joinSitngo(int tournamentId);
CallKind freeToPlay();
CallKind payToPlay();
CallKind coop();
CallKind buyPacks(const std::string& kind);
CallKind openPack(const std::string& kind);
CallKind launchLobby(const std::string& lobbyName);
CallKind surrender(int gameId);
CallKind submitOrders(int gameId);
CallKind saveDeck(int slot);

// The application's connection's flights; null without an application or a connection.
CallsInFlight* flights();
// Whether a call of the kind's flight is under way: this call, or another that shares its flight.
bool underWay(const CallKind& call);
// Whether this very call is the one under way on its flight.
bool underWayItself(const CallKind& call);
// "Entering Spring Cup is under way.": how a call under way is said, in a box or on its page.
std::string underWayText(const std::string& what);
// How a held call is said on its page: under way, or its answer lost and the server to be asked
// ("Entering Spring Cup: the answer did not come; the game will ask the server.").
std::string heldText(const CallKind& call, const std::string& what);
// Tells the player that what he asked for again ("Entering Spring Cup") is under way.
void sayUnderWay(const std::string& what);
// Whether the fault says that the call's answer was lost (written, then the connection ended, the
// player logged off or its time ran out): the server may have taken it.
bool answerLost(int faultCode);
// "Entering Spring Cup failed: <the server's text>" (or "... failed." when the server said nothing)
// for a call refused by the server or before it was written; a lost answer is never said as failed:
// "Entering Spring Cup: the answer did not come. The game will ask the server what happened."
std::string notTakenText(const std::string& what, int faultCode, const std::string& faultString);
// Tells the player how a paid call he asked for ("Entering Spring Cup") ended without being taken,
// whatever page is on screen by then (the box is the session's): a refusal as failed, with why; a
// lost answer as one that did not come, after which the server is asked and its word said (see
// LostAnswers). Every page says a paid call's end through here, so none says a lost one as failed.
void sayNotTaken(const std::string& what, int faultCode, const std::string& faultString);
// Sends the call held under its flight; false, with nothing sent, without a connection, while the
// flight is under way or when the connection refuses it. While the connection is down the call is
// answered at once with the fault "not connected to the server".
bool send(const std::shared_ptr<Rpc>& call, const CallKind& kind);
// Sends the paid call held under its own flight; onAnswer runs once, on its answer (the reply, a
// fault, the time-out, the connection lost), with the call, whose failed and fault say which. So
// each answer acts on the call it answers, never on another sent before or after it. False, with
// nothing sent and onAnswer never run, as above.
bool send(const std::shared_ptr<Rpc>& call, std::function<void(const Rpc& answered)> onAnswer);

} // namespace paidcalls

} // namespace vx
