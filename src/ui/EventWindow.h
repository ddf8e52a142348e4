#pragma once

#include "brask/io/ObjectBinder.h"
#include "ui/WindowEventAction.h"
#include "ui/WindowEventObject.h"

#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vx {

// The event side of every window: the actions bound to named events, timers that post events
// after a delay, and events posted to run at the window's next update.
class EventWindow : public WindowEventObject, public Persistable {
public:
    static constexpr const char* staticClassName = "EventWindow";
    template <BinderOf<EventWindow> Binder>
    static void bindFields(Binder& b) { b.bind("eventHandlers", &EventWindow::eventHandlers); }

    // A definition whose events keep posting one another would never let a frame end: one call
    // runs at most this many posted events and leaves the rest for the next update.
    static constexpr int maxPostedEventsPerCall = 256;

    using Actions = std::vector<std::shared_ptr<WindowEventAction>>;

    // Runs the actions bound to the name, in order; false when nothing is bound to it (an empty
    // list counts as bound).
    bool executeEvent(const std::string& name) override;
    // The names that have actions, in byte order.
    std::vector<std::string> getEventNames() override;
    // Through the sound manager: category 3, volume 1.0, not looping.
    void playSound(const std::string& name) override;
    void addTimer(float seconds, const std::string& name) override;
    void postEvent(const std::string& name) override;
    void clearPendingEvents() override;

    // Counts the timers down; those that ran out post their events.
    void fireTimers(float seconds);
    // Runs the posted events, oldest first, including those posted meanwhile (up to the limit).
    void executePostedEvents();

    std::map<std::string, Actions> eventHandlers;
    std::list<std::pair<float, std::string>> timers;
    std::vector<std::string> postedEvents;
};

} // namespace vx
