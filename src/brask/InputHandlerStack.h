#pragma once

#include "brask/InputEvent.h"
#include "brask/InputHandler.h"
#include "brask/Singleton.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vx {

// Every input event goes through here: first to the fixed handlers, then down the stack of
// handlers. Changes to the stack are queued and applied in order by processPending, so a handler
// can replace itself or unwind the stack to a label while a dispatch is running.
class InputHandlerStack : public Singleton<InputHandlerStack> {
public:
    struct PendingOp {
        enum Kind : int32_t { popToLabel = 0, setLabel = 1, push = 2 };
        int32_t kind = push;
        std::string label;
        std::shared_ptr<InputHandler> handler;
    };

    void pushHandler(std::shared_ptr<InputHandler> handler);
    void popToLabel(const std::string& label);
    void setLabel(const std::string& label);
    void processPending();
    void dispatch(const InputEvent& event);

    // No event is dispatched while the window has no focus.
    void setActive(bool active) { active_ = active; }
    bool active() const { return active_; }

    // The bottom handler first.
    const std::deque<std::shared_ptr<InputHandler>>& handlers() const { return handlers_; }
    std::optional<int32_t> labelDepth(const std::string& label) const;

    // Handlers that see every event before the stack, the last added first; filled once by the
    // application. Their push and pop requests are ignored.
    std::vector<std::shared_ptr<InputHandler>> fixedHandlers;

private:
    void sweep();
    void popTo(int32_t depth);

    std::deque<std::shared_ptr<InputHandler>> handlers_;
    std::map<std::string, int32_t> labels_;
    std::deque<PendingOp> pending_;
    bool active_ = false;
};

} // namespace vx
