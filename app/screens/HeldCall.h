#pragma once

#include <memory>

namespace vx {

class Rpc;
class TesseraConductor;
class Window;

// A paid or irreversible call that a button sends (enter a tournament, launch a lobby, surrender,
// submit a turn): one at a time. The button is off from the click until the reply, and a second
// send meanwhile is refused, whatever the screen does with its buttons in between (a refresh
// asks allows()). After a fault the button is on again; after a success the screen decides.
class HeldCall {
public:
    // False, with nothing sent and the button left as it was, while a call is in flight or when
    // the call cannot be sent.
    bool send(TesseraConductor& conductor, const std::shared_ptr<Rpc>& call, const std::shared_ptr<Window>& button);
    bool inFlight() const { return flight_ && *flight_; }
    // The enabled state a screen's refresh wants for the button, held off while in flight.
    bool allows(bool enabled) const { return enabled && !inFlight(); }

private:
    std::shared_ptr<bool> flight_;
};

} // namespace vx
