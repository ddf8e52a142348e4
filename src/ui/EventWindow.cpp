/*
 * Runs the actions bound to named events, either at once through executeEvent or later through a
 * queue. Timers never run actions themselves: fireTimers moves the name of an expired timer into
 * postedEvents, and executePostedEvents drains that queue from the front. Names expiring in an
 * update can run in that same update only if fireTimers is called first.
 */
#include "ui/EventWindow.h"

#include "audio/SoundManager.h"
#include "brask/Trace.h"

namespace vx {

bool EventWindow::executeEvent(const std::string& name)
{
    auto found = eventHandlers.find(name);
    if (found == eventHandlers.end())
        return false;
    // A copy: an action may not change the map, but the shared actions must outlive the call.
    const Actions actions = found->second;
    for (const auto& action : actions) {
        if (action)
            action->execute(*this);
    }
    return true;
}

std::vector<std::string> EventWindow::getEventNames()
{
    std::vector<std::string> names;
    names.reserve(eventHandlers.size());
    for (const auto& entry : eventHandlers)
        names.push_back(entry.first);
    return names;
}

void EventWindow::playSound(const std::string& name)
{
    SoundManager::instance()->play(name, SoundCategory::Unscaled, 1.0f, false);
}

void EventWindow::addTimer(float seconds, const std::string& name)
{
    Trace::print("add window timer %.2f %s", static_cast<double>(seconds), name.c_str());
    timers.emplace_back(seconds, name);
}

void EventWindow::postEvent(const std::string& name)
{
    Trace::printChannels(TraceChannel::WindowEvents, "posting event %s to window", name.c_str());
    postedEvents.push_back(name);
}

void EventWindow::clearPendingEvents()
{
    postedEvents.clear();
    timers.clear();
}

void EventWindow::fireTimers(float seconds)
{
    // Timers that expire in the same call post in the order they were added, not by time left:
    // with 0.05 then 0.01 remaining and a step of 0.1, the 0.05 one posts first.
    for (auto it = timers.begin(); it != timers.end();) {
        it->first -= seconds;
        if (it->first <= 0.0f) {
            Trace::print("fire window timer event %s", it->second.c_str());
            postEvent(it->second);
            it = timers.erase(it);
        } else {
            ++it;
        }
    }
}

void EventWindow::executePostedEvents()
{
    int ran = 0;
    while (!postedEvents.empty()) {
        // Checked before a name is taken, so nothing is lost: of 300 queued names 256 run and 44
        // stay in front for the next call.
        if (ran == maxPostedEventsPerCall) {
            Trace::printChannels(TraceChannel::WindowEvents,
                "posted events cut after %d in one update; %zu left for the next", ran, postedEvents.size());
            return;
        }
        // The name is copied and removed before its actions run, because an action may post or
        // clear events, which would invalidate a reference into the vector.
        const std::string name = postedEvents.front();
        postedEvents.erase(postedEvents.begin());
        Trace::printChannels(TraceChannel::WindowEvents, "executing posted event %s", name.c_str());
        executeEvent(name);
        ++ran;
    }
}

} // namespace vx
