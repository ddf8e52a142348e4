/*
 * Offers each event to the fixed handlers and then down the stack until one consumes it. Pushes,
 * pops to a label and label marks share one queue, which processPending empties in arrival order.
 * After the stack walk dispatch sweeps out the handlers marked done and then applies the queue, so
 * a handler can finish and be replaced within one event. Nothing is dispatched until
 * setActive(true).
 */
#include "brask/InputHandlerStack.h"

#include "brask/Trace.h"

#include <algorithm>

namespace vx {

void InputHandlerStack::pushHandler(std::shared_ptr<InputHandler> handler)
{
    pending_.push_back({PendingOp::push, {}, std::move(handler)});
}

void InputHandlerStack::popToLabel(const std::string& label)
{
    pending_.push_back({PendingOp::popToLabel, label, nullptr});
}

void InputHandlerStack::setLabel(const std::string& label)
{
    pending_.push_back({PendingOp::setLabel, label, nullptr});
}

std::optional<int32_t> InputHandlerStack::labelDepth(const std::string& label) const
{
    const auto it = labels_.find(label);
    if (it == labels_.end())
        return std::nullopt;
    return it->second;
}

void InputHandlerStack::dispatch(const InputEvent& event)
{
    if (!active_)
        return;

    std::shared_ptr<InputHandler> pushOut;
    bool pushFlag = false;
    std::string popLabel;

    // Copies, so that a handler that changes the lists cannot invalidate the walk.
    const auto fixed = fixedHandlers;
    for (auto it = fixed.rbegin(); it != fixed.rend(); ++it) {
        pushOut.reset();
        pushFlag = false;
        popLabel.clear();
        if ((*it)->handle(event, pushOut, pushFlag, popLabel))
            return;
    }

    const auto stack = handlers_;
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        pushOut.reset();
        pushFlag = false;
        popLabel.clear();
        const bool consumed = (*it)->handle(event, pushOut, pushFlag, popLabel);
        // Requests count whether or not the event was consumed. The pop is queued before the push,
        // so a handler asking for both has the stack unwound to the label first and the new
        // handler placed on top.
        if (!popLabel.empty())
            popToLabel(popLabel);
        if (pushFlag)
            pushHandler(pushOut);
        if (consumed)
            break;
    }

    sweep();
    processPending();
}

void InputHandlerStack::sweep()
{
    for (size_t i = 0; i < handlers_.size();) {
        // This pointer keeps the handler alive through the erase. Its place is looked up again in
        // case deactivate changed the list, and i stays put because the next handler moves into
        // the freed slot.
        const std::shared_ptr<InputHandler> handler = handlers_[i];
        if (!handler->done) {
            ++i;
            continue;
        }
        Trace::print("pop input handler %s", handler->name().c_str());
        handler->deactivate();
        const auto at = std::find(handlers_.begin(), handlers_.end(), handler);
        if (at != handlers_.end())
            handlers_.erase(at);
    }
}

void InputHandlerStack::popTo(int32_t depth)
{
    while (static_cast<int64_t>(handlers_.size()) > depth) {
        const std::shared_ptr<InputHandler> top = handlers_.back();
        top->deactivate();
        handlers_.pop_back();
        const auto size = static_cast<int32_t>(handlers_.size());
        // Labels deeper than the remaining stack are forgotten. With labels at depths 1 and 3,
        // popping four handlers to depth 1 keeps the first and drops the second.
        std::erase_if(labels_, [size](const auto& entry) { return entry.second > size; });
    }
}

void InputHandlerStack::processPending()
{
    while (!pending_.empty()) {
        // Taken off the queue before it runs, so activate and deactivate may queue further
        // changes; this loop applies those too.
        PendingOp op = std::move(pending_.front());
        pending_.pop_front();
        switch (op.kind) {
        case PendingOp::push:
            if (op.handler && op.handler->activate())
                handlers_.push_back(std::move(op.handler));
            else
                Trace::print("input handler activate failed -- dropping handler");
            break;
        case PendingOp::popToLabel: {
            const auto it = labels_.find(op.label);
            if (it == labels_.end()) {
                Trace::print("pop to unknown label");
                break;
            }
            popTo(it->second);
            break;
        }
        case PendingOp::setLabel:
            // The depth includes pushes queued earlier. Popping to a label set at depth 2 leaves
            // the two lowest handlers.
            labels_[op.label] = static_cast<int32_t>(handlers_.size());
            break;
        default:
            break;
        }
    }
}

} // namespace vx
