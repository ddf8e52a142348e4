/*
 * Queues a window's server actions and runs them in order once a shared receiver for the window
 * can be found.
 */
#include "app/screens/WindowCalls.h"

#include "app/GameApp.h"
#include "app/screens/WindowReceiver.h"
#include "brask/Trace.h"
#include "tessera/TesseraConductor.h"

namespace vx {

void WindowCalls::run(Window& window, Action action)
{
    waiting_.push_back(std::move(action));
    flush(window);
}

bool WindowCalls::flush(Window& window)
{
    if (waiting_.empty())
        return true;
    const auto receiver = windowReceiver(window);
    if (!receiver)
        return false;
    // Taken out before running, so an action that queues another does not change the list being
    // walked. Without a conductor these actions are dropped.
    std::vector<Action> due;
    due.swap(waiting_);
    GameApp* app = GameApp::instance();
    if (!app || !app->conductor) {
        Trace::print("no connection for window %s", window.name.c_str());
        return true;
    }
    for (const Action& action : due)
        action(*app->conductor, receiver);
    return true;
}

} // namespace vx
