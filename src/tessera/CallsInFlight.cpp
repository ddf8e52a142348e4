#include "tessera/CallsInFlight.h"

#include "brask/Trace.h"
#include "tessera/Rpc.h"
#include "tessera/TesseraConductor.h"

#include <optional>
#include <utility>

namespace vx {

bool CallsInFlight::send(TesseraConductor& conductor, const std::shared_ptr<Rpc>& call, Flight flight, bool wait)
{
    if (!call)
        return false;
    if (const std::optional<Flight> own = call->flight(); own && *own != flight) {
        Trace::print("%s about %s not sent: held as %s about %s", own->method.c_str(), own->about.c_str(),
            flight.method.c_str(), flight.about.c_str());
        return false;
    }
    if (holds(flight)) {
        Trace::print("%s about %s not sent again: the last one is not answered yet", flight.method.c_str(),
            flight.about.c_str());
        return false;
    }
    const uint64_t ticket = ++lastTicket_;
    flights_[flight] = ticket;
    // Whatever else waits for the answer is told first; the flight ends after it.
    std::function<void(bool)> before = call->answered;
    call->answered = [this, flight, ticket, before](bool failed) {
        if (before)
            before(failed);
        land(flight, ticket);
    };
    changed();
    if (!conductor.transmit(call, wait)) {
        call->answered = std::move(before);
        land(flight, ticket);
        return false;
    }
    return true;
}

void CallsInFlight::land(const Flight& flight, uint64_t ticket)
{
    const auto it = flights_.find(flight);
    if (it == flights_.end() || it->second != ticket)
        return;
    flights_.erase(it);
    changed();
}

} // namespace vx
