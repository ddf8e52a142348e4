#pragma once

#include "brask/Singleton.h"

#include <vector>

namespace vx {

class Window;

// The windows whose own code is running (input given to them, their posted events, timers and
// animators, the server's replies and pushes to them), innermost last. The window manager reads
// it to know which window opened a window being added. Main thread only.
class ActingWindows : public Singleton<ActingWindows> {
public:
    // Names the window the one acting for its lifetime; the caller keeps the window alive.
    class Scope {
    public:
        explicit Scope(const Window& window) { ActingWindows::instance()->windows_.push_back(&window); }
        ~Scope() { ActingWindows::instance()->windows_.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    void push(const Window& window) { windows_.push_back(&window); }
    void pop() { windows_.pop_back(); }
    const std::vector<const Window*>& windows() const { return windows_; }

private:
    std::vector<const Window*> windows_;
};

} // namespace vx
