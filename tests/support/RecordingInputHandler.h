#pragma once

#include "brask/InputHandler.h"
#include "brask/InputHandlerStack.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vx::test {

// What happened to the handlers of a test, in order: "Name:activate", "Name:deactivate" and
// "Name:<type>" for each event seen.
using HandlerLog = std::vector<std::string>;

// An input handler that writes what it sees to a shared log and answers as the test tells it.
class RecordingInputHandler : public InputHandler {
public:
    using Reaction = std::function<bool(const InputEvent&, std::shared_ptr<InputHandler>&, bool&, std::string&)>;

    RecordingInputHandler(std::string name, std::shared_ptr<HandlerLog> log)
        : name_(std::move(name)), log_(std::move(log))
    {
    }

    std::string name() const override { return name_; }
    bool handle(const InputEvent& event, std::shared_ptr<InputHandler>& pushOut, bool& pushFlag,
                std::string& popLabel) override
    {
        log_->push_back(name_ + ":" + std::to_string(event.type));
        events.push_back(event);
        return reaction ? reaction(event, pushOut, pushFlag, popLabel) : consume;
    }
    bool activate() override
    {
        log_->push_back(name_ + ":activate");
        if (onActivate)
            onActivate();
        return acceptActivate;
    }
    void deactivate() override { log_->push_back(name_ + ":deactivate"); }

    bool consume = false;
    bool acceptActivate = true;
    Reaction reaction;
    std::function<void()> onActivate;
    std::vector<InputEvent> events;

private:
    std::string name_;
    std::shared_ptr<HandlerLog> log_;
};

// An active input-handler stack with one recording handler on it: what the devices deliver.
struct RecordingStack {
    RecordingStack()
    {
        stack.setActive(true);
        stack.pushHandler(recorder);
        stack.processPending();
    }
    std::vector<InputEvent> takeEvents() { return std::exchange(recorder->events, {}); }

    InputHandlerStack stack;
    std::shared_ptr<RecordingInputHandler> recorder =
        std::make_shared<RecordingInputHandler>("Recorder", std::make_shared<HandlerLog>());
};

} // namespace vx::test
