#include "platform/desktop/StopSignals.h"

#include <csignal>

namespace vx::platform {

namespace {

volatile sig_atomic_t stopAsked = 0;

// Only what is safe in a signal handler.
void keep(int) { stopAsked = 1; }

} // namespace

void StopSignals::install()
{
    struct sigaction action {};
    action.sa_handler = keep;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

bool StopSignals::asked() { return stopAsked != 0; }

} // namespace vx::platform
