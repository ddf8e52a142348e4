#pragma once

#include "ui/Window.h"

#include <functional>
#include <memory>
#include <vector>

namespace vx {

class TesseraConductor;

// The server calls and push registrations of one window, in the order it asks for them. A window
// restored from a definition is known to nobody as a shared receiver until the window tree holds
// it, and its "open" runs before that; what it asks meanwhile waits here and goes out, in order, at
// the first flush that finds it held (its update).
class WindowCalls {
public:
    using Action = std::function<void(TesseraConductor& conductor, const std::shared_ptr<TesseraReceiver>& receiver)>;

    // Runs the action now when the window is held, else keeps it (after any still waiting).
    void run(Window& window, Action action);
    // Runs what waits, once the window is held; false while it still waits.
    bool flush(Window& window);
    // Forgets what waits: nothing of it reaches the server.
    void clear() { waiting_.clear(); }
    bool waiting() const { return !waiting_.empty(); }

private:
    std::vector<Action> waiting_;
};

} // namespace vx
