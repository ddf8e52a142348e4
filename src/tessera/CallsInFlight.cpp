/*
 * Admits one call per flight. send enters the flight in flights_, wraps the call's answered hook
 * and transmits; the hook later erases the entry, or marks it unsettled when the answer was lost.
 * An unsettled entry goes on blocking its flight until settle or forget removes it. Each admitted
 * call gets a new ticket, and its answer touches an entry only if that ticket still matches. Every
 * change to flights_ is followed by changed.
 */
#include "tessera/CallsInFlight.h"

#include "brask/Trace.h"
#include "tessera/FaultResponse.h"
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
    // Compares flight and act together, so a call on the right flight but with another act is
    // refused as well.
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
    // Entered before transmit, because the call may be answered inside it; that answer must find
    // its entry to end it.
    flights_[flight] = Held{ticket, own.act(), nullptr};
    // Whatever else waits for the answer is told first; the flight ends after it, or stays
    // unsettled when the answer was lost. The call is alive while its own hook runs.
    std::function<void(bool)> before = call->answered;
    // The hook is stored in the call itself, so it holds the call weakly: a shared pointer here
    // would be a cycle that keeps the call alive.
    call->answered = [this, flight, ticket, before, self = std::weak_ptr<Rpc>(call)](bool failed) {
        if (before)
            before(failed);
        const std::shared_ptr<Rpc> answered = self.lock();
        if (failed && answered && answered->faultCode == LocalFault::answerLost)
            loseAnswer(flight, ticket, answered);
        else
            land(flight, ticket);
    };
    changed();
    if (!conductor.transmit(call, wait)) {
        // Puts the caller's own hook back, so that sending the same call again does not wrap it
        // twice. If the call was already answered inside transmit, land finds no matching ticket
        // and does nothing.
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

std::vector<CallsInFlight::Flight> CallsInFlight::flights() const
{
    std::vector<Flight> held;
    held.reserve(flights_.size());
    for (const auto& entry : flights_)
        held.push_back(entry.first);
    return held;
}

bool CallsInFlight::unsettled(const Flight& flight) const
{
    const auto it = flights_.find(flight);
    return it != flights_.end() && it->second.unsettled;
}

std::vector<CallsInFlight::Unsettled> CallsInFlight::allUnsettled() const
{
    std::vector<Unsettled> found;
    for (const auto& [flight, held] : flights_)
        if (held.unsettled)
            found.push_back(Unsettled{flight, held.unsettled});
    return found;
}

void CallsInFlight::settle(const Flight& flight)
{
    const auto it = flights_.find(flight);
    if (it == flights_.end() || !it->second.unsettled)
        return;
    flights_.erase(it);
    changed();
}

void CallsInFlight::forget()
{
    if (flights_.empty())
        return;
    for (const auto& [flight, held] : flights_)
        Trace::print("%s on %s %s forgotten with its session%s", held.act.c_str(), flight.subject.c_str(),
            flight.about.c_str(), held.unsettled ? ", unsettled" : "");
    // lastTicket_ is not reset, so a late answer to a forgotten call can never match a flight
    // entered afterwards.
    flights_.clear();
    changed();
}

void CallsInFlight::loseAnswer(const Flight& flight, uint64_t ticket, const std::shared_ptr<Rpc>& call)
{
    const auto it = flights_.find(flight);
    if (it == flights_.end() || it->second.ticket != ticket)
        return;
    Trace::print("%s on %s %s: its answer was lost, held until the server is asked", it->second.act.c_str(),
        flight.subject.c_str(), flight.about.c_str());
    // Its page may be gone: the call keeps none alive.
    call->listener.reset();
    // Marked before lost is raised, so that a handler already sees the flight as unsettled and may
    // settle it at once. That would erase the entry, so the iterator must not be used after the
    // signal.
    it->second.unsettled = call;
    lost(flight);
    changed();
}

void CallsInFlight::land(const Flight& flight, uint64_t ticket)
{
    const auto it = flights_.find(flight);
    // If a flight sent under ticket 1 was forgotten and sent again under ticket 2, the late answer
    // to 1 stops here and leaves the new call held.
    if (it == flights_.end() || it->second.ticket != ticket)
        return;
    flights_.erase(it);
    changed();
}

} // namespace vx
