#pragma once

#include "platform/desktop/StopSignals.h"

#include <csignal>

namespace vx::platform {

// For as long as it lives, a stop signal (SIGTERM, SIGINT, SIGHUP) ends the program at once with
// the stop status. SDL turns those signals into a quit event, which nobody reads while a system message
// box runs its own event loop: without this the box, and the program, would outlive the signal.
class ModalStopSignals {
public:
    static constexpr int stopStatus = StopSignals::status;

    ModalStopSignals();
    ~ModalStopSignals();
    ModalStopSignals(const ModalStopSignals&) = delete;
    ModalStopSignals& operator=(const ModalStopSignals&) = delete;

    // A stop signal came before the box (kept by StopSignals, or waiting in SDL's queue as a quit
    // event): showing the box would only wait for a click the player no longer expects.
    static bool stopAlreadyAsked();

private:
    static constexpr int signals[] = {SIGTERM, SIGINT, SIGHUP};
    struct sigaction saved_[sizeof signals / sizeof signals[0]] {};
};

} // namespace vx::platform
