#pragma once

#include <string>

namespace vx {

// Faults the client makes up itself when a call cannot be answered.
namespace LocalFault {
inline constexpr int unableToConnect = 1;
inline constexpr const char* unableToConnectText = "unable to connect to server";
inline constexpr int timedOut = 2;
inline constexpr const char* timedOutText = "request timed out";
} // namespace LocalFault

// A methodResponse document holding a fault with this code and message, for a call's own
// parseResponse: it reaches the listener's error operation with exactly the code and message.
std::string makeFaultResponse(int code, const std::string& message);

} // namespace vx
