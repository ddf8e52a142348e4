#pragma once

#include <string>

namespace vx {

// Faults the client makes up itself when a call cannot be answered. A call ends one of three ways:
// answered by the server (taken, or refused with the server's fault), refused before it was written
// (unableToConnect, said as "not connected to the server"), or its answer lost (answerLost). Only
// the first is a verdict: a lost answer says nothing of what the server did.
namespace LocalFault {
// Never written: no connection was up, or the connection ended before the call went out.
inline constexpr int unableToConnect = 1;
inline constexpr const char* unableToConnectText = "unable to connect to server";
// Written, then no answer: the connection ended, the player logged off, or the call's time ran
// out. The server may have taken it; only asking it tells.
inline constexpr int answerLost = 2;
inline constexpr const char* answerLostText = "the answer did not come";
// A reply came but did not have the shape its call reads (or was no document at all).
inline constexpr int unreadableReply = 0;
inline constexpr const char* unreadableReplyText = "unreadable reply";
// The request holds a character that an XML document cannot carry; it was never sent.
inline constexpr int unsendableRequest = 3;
inline constexpr const char* unsendableRequestText = "request holds a character XML cannot carry";
// Orders answered locally while no offline turn exists to take them.
inline constexpr int noLocalTurn = 4;
inline constexpr const char* noLocalTurnText = "no offline game turn to take the orders";
// A call of an offline game that only the server answers, while there is no connection to it.
inline constexpr int notConnected = 5;
// Said under unableToConnect too: a call that never left because no connection was up when it was
// made, or because the connection closed or was lost before it was written. It never goes out on a
// later connection, which may be another player's.
inline constexpr const char* notConnectedText = "not connected to the server";
} // namespace LocalFault

// A methodResponse document holding a fault with this code and message, for a call's own
// parseResponse: it reaches the listener's error operation with exactly the code and message.
std::string makeFaultResponse(int code, const std::string& message);

} // namespace vx
