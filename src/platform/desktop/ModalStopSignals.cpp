#include "platform/desktop/ModalStopSignals.h"

#include <SDL.h>

#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <iterator>
#include <mutex>

namespace vx::platform {

namespace {

// Read in a signal handler and in a forked child, where no object can be reached: plain values.
volatile sig_atomic_t guarding = 0;
volatile pid_t guardingProcess = 0;

// Only what is safe in a signal handler: no destructors, no buffered output.
void endAtOnce(int) { ::_exit(ModalStopSignals::stopStatus); }

// SDL shows its box on X from a forked child, which would stay on screen after the program ended:
// a child forked while a box is guarded ends with its parent.
void endWithParent()
{
    if (!guarding)
        return;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != guardingProcess)
        ::_exit(ModalStopSignals::stopStatus);
}

} // namespace

ModalStopSignals::ModalStopSignals()
{
    static std::once_flag registered;
    std::call_once(registered, [] { ::pthread_atfork(nullptr, nullptr, endWithParent); });
    guardingProcess = ::getpid();
    guarding = 1;
    struct sigaction action {};
    action.sa_handler = endAtOnce;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(signals); ++i)
        ::sigaction(signals[i], &action, &saved_[i]);
}

ModalStopSignals::~ModalStopSignals()
{
    for (size_t i = 0; i < std::size(signals); ++i)
        ::sigaction(signals[i], &saved_[i], nullptr);
    guarding = 0;
}

bool ModalStopSignals::stopAlreadyAsked()
{
    if (StopSignals::asked())
        return true;
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0)
        return false;
    SDL_PumpEvents();
    return SDL_HasEvent(SDL_QUIT) == SDL_TRUE;
}

} // namespace vx::platform
