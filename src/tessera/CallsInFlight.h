#pragma once

#include "brask/Signal.h"
#include "tessera/CallFlight.h"
#include "tessera/CallKind.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
//
// A call whose answer is lost (written, then the connection ended or its time ran out) may have been
// taken by the server: its flight does not end then but stays held, unsettled, until whoever asks
// the server what happened settles it. So nothing is paid or entered twice meanwhile. When the
// session ends, every flight is forgotten with it, unsettled ones too.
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
    // Every flight held, under way or unsettled.
    std::vector<Flight> flights() const;

    // A call held until the server is asked what it did with it.
    struct Unsettled {
        Flight flight;
        // The call as it was sent, what it asked for included; its listener let go.
        std::shared_ptr<const Rpc> call;
    };
    bool unsettled(const Flight& flight) const;
    std::vector<Unsettled> allUnsettled() const;
    // The server's word on an unsettled flight is known: it ends. Nothing for a flight under way.
    void settle(const Flight& flight);
    // The session ended: every flight ends unheard, unsettled ones too.
    void forget();

    // A flight began or ended.
    signal0 changed;
    // A held call's answer was lost: its flight stays held, unsettled.
    signal1<Flight> lost;

private:
    void land(const Flight& flight, uint64_t ticket);
    // The answer of the flight's call is lost: held on, unsettled, unless the flight has ended.
    void loseAnswer(const Flight& flight, uint64_t ticket, const std::shared_ptr<Rpc>& call);

    struct Held {
        // An answer ends only the flight it was sent under.
        uint64_t ticket = 0;
        std::string act;
        // Set once its answer is lost.
        std::shared_ptr<const Rpc> unsettled;
    };
    std::map<Flight, Held> flights_;
    uint64_t lastTicket_ = 0;
};

} // namespace vx
