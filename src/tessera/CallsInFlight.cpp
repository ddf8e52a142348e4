#include "tessera/CallsInFlight.h"

#include "brask/Trace.h"
#include "tessera/Rpc.h"
#include "tessera/TesseraConductor.h"

#include <optional>
#include <utility>

namespace vx {

bool CallsInFlight::send(TesseraConductor& conductor, const std::shared_ptr<Rpc>& call, const CallKind& expected, bool wait)
{
    if (!call || !expected.flight())
        return false;
    const CallKind own = call->callKind();
    const Flight& flight = *expected.flight();
    if (own != expected) {
        Trace::print("%s not sent: held as %s on %s %s", call->methodName().c_str(), expected.act().c_str(),
            flight.subject.c_str(), flight.about.c_str());
        return false;
    }
    if (const auto it = flights_.find(flight); it != flights_.end()) {
        Trace::print("%s on %s %s not sent: %s is not answered yet", own.act().c_str(), flight.subject.c_str(),
            flight.about.c_str(), it->second.act.c_str());
        return false;
    }
    const uint64_t ticket = ++lastTicket_;
    flights_[flight] = Held{ticket, own.act()};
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

std::string CallsInFlight::actOf(const Flight& flight) const
{
    const auto it = flights_.find(flight);
    return it == flights_.end() ? std::string() : it->second.act;
}

void CallsInFlight::land(const Flight& flight, uint64_t ticket)
{
    const auto it = flights_.find(flight);
    if (it == flights_.end() || it->second.ticket != ticket)
        return;
    flights_.erase(it);
    changed();
}

} // namespace vx
