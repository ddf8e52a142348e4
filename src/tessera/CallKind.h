#pragma once

#include "tessera/CallFlight.h"

#include <optional>
#include <string>

namespace vx {

// What a call costs, as every call class declares it: free, sent as often as asked; or held, a
// paid or committing call that names its flight and its act on that flight (the call's own name
// among those that share the flight), so that while it is under way no call of the flight goes
// and every page can say which one is out.
class CallKind {
public:
    static CallKind free() { return CallKind(std::nullopt, {}); }
    static CallKind held(CallFlight flight, std::string act) { return CallKind(std::move(flight), std::move(act)); }

    const std::optional<CallFlight>& flight() const { return flight_; }
    // Empty for a free call.
    const std::string& act() const { return act_; }
    bool isHeld() const { return flight_.has_value(); }

    bool operator==(const CallKind&) const = default;

private:
    CallKind(std::optional<CallFlight> flight, std::string act) : flight_(std::move(flight)), act_(std::move(act)) {}

    std::optional<CallFlight> flight_;
    std::string act_;
};

} // namespace vx
