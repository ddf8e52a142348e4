#pragma once

#include <compare>
#include <string>

namespace vx {

// What a paid or committing call is about, as the calls in flight hold it: a subject and which one
// of it (a tournament's or a game's id, a pack kind, a lobby, a slot). Calls that undo or
// contradict one another name the same flight (entering, leaving and checking in to one tournament;
// every kind of match search), so that only one of them is ever under way.
struct CallFlight {
    std::string subject;
    std::string about;
    auto operator<=>(const CallFlight&) const = default;
};

} // namespace vx
