#pragma once

#include "brask/Signal.h"
#include "tessera/CallFlight.h"
#include "tessera/CallKind.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace vx {

class Rpc;
class TesseraConductor;

// The paid or irreversible calls under way on the connection (entering a tournament, buying packs,
// launching a lobby, surrendering, submitting a turn...), each by its method and what it is
// about. A call is held from its send until its reply, its fault or its time-out, whichever page
// sent it: pages are made anew each time they open, so only the connection can tell a page that
// opens while its call is out that it is under way. A second send of a held call is refused.
//
// A paid call's own class names its flight and its act on it (Rpc::callKind), and the connection's send
// routes every such call through here: no page can send one around it. Calls that undo or
// contradict one another share a flight, so while one is out the others are refused too, and
// actOf says which one is out. Every button that could send such a call asks holds() whenever its
// page refreshes it, and pages refresh on changed.
class CallsInFlight {
public:
    using Flight = CallFlight;

    CallsInFlight() = default;
    CallsInFlight(const CallsInFlight&) = delete;
    CallsInFlight& operator=(const CallsInFlight&) = delete;

    // Sends the call, held under its flight until it is answered. False, with nothing sent, while
    // the flight is under way (by this call or another sharing it), when the call is not of the
    // expected kind, or when the conductor refuses the call; a call answered at once (offline, or
    // failed before it left) is not held past its answer.
    bool send(TesseraConductor& conductor, const std::shared_ptr<Rpc>& call, const CallKind& expected, bool wait);
    bool holds(const Flight& flight) const { return !flights_.empty() && flights_.contains(flight); }
    // The act of the call under way on the flight ("LeaveTournament"); empty while none is.
    std::string actOf(const Flight& flight) const;
    bool empty() const { return flights_.empty(); }

    // A flight began or ended.
    signal0 changed;

private:
    void land(const Flight& flight, uint64_t ticket);

    struct Held {
        // An answer ends only the flight it was sent under.
        uint64_t ticket = 0;
        std::string act;
    };
    std::map<Flight, Held> flights_;
    uint64_t lastTicket_ = 0;
};

} // namespace vx
