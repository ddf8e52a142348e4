#include "app/screens/HeldCall.h"

#include "brask/Trace.h"
#include "tessera/Rpc.h"
#include "tessera/TesseraConductor.h"
#include "ui/Window.h"

namespace vx {

bool HeldCall::send(TesseraConductor& conductor, const std::shared_ptr<Rpc>& call, const std::shared_ptr<Window>& button)
{
    if (!call)
        return false;
    if (inFlight()) {
        Trace::print("rpc %s not sent again: the last one is not answered yet", call->methodName().c_str());
        return false;
    }
    // A fresh flag per call: a late hook of an earlier call cannot end this one's flight.
    const auto flight = std::make_shared<bool>(true);
    flight_ = flight;
    const std::weak_ptr<Window> held = button;
    call->answered = [flight, held](bool failed) {
        *flight = false;
        if (const auto window = held.lock(); window && failed)
            window->setEnabled(true);
    };
    if (button)
        button->setEnabled(false);
    // A call answered at once (offline, or refused by the connection) has run its hook by now.
    if (!conductor.send(call, false)) {
        call->answered = nullptr;
        *flight = false;
        if (button)
            button->setEnabled(true);
        return false;
    }
    return true;
}

} // namespace vx
