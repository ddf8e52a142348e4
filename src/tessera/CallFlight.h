#pragma once

#include <compare>
#include <string>

namespace vx {

// What a paid or committing call is about, as the calls in flight hold it: its method and its
// subject as the method names it (a tournament's or a game's id, a pack kind, a lobby, a slot).
// Two calls of one flight are the same request made twice.
struct CallFlight {
    std::string method;
    std::string about;
    auto operator<=>(const CallFlight&) const = default;
};

} // namespace vx
