#pragma once

namespace vx::platform {

// From the program's start-up on, a stop signal (SIGTERM, SIGINT, SIGHUP) is kept until the main
// loop takes it as its quit: one that comes before the window is up, or while no loop reads SDL's
// queue, is not lost. SDL leaves signals that have a handler alone, so this one stays in place.
// A game ended so exits with `status`, the same as a message box ended by one (ModalStopSignals).
class StopSignals {
public:
    static constexpr int status = 1;

    // The program's main does, before the desktop starts.
    static void install();
    // A stop signal came since install (it stays asked).
    static bool asked();
};

} // namespace vx::platform
