#pragma once

#include <string>
#include <vector>

namespace vx {

// What an object in the world offers to be driven by named events ("fire", "damaged", ...): the
// animation controller reports the end of a watched animation through it, and the event actions
// of a definition call its operations. World objects implement it.
class EventObject {
public:
    virtual ~EventObject() = default;
    // Runs the actions bound to the named event; false when nothing is bound to it.
    virtual bool fireEvent(const std::string& name) = 0;
    virtual std::vector<std::string> eventNames() const = 0;
    // Plays an animation of the visual; onComplete, when not empty, is fired once at its end.
    virtual void playAnimation(const std::string& animation, const std::string& onComplete, bool enable) = 0;
    virtual void playSound(const std::string& sound, bool enable, bool loop, bool dialog) = 0;
    virtual void setParticleSystem(const std::string& name, bool enable) = 0;
    virtual void fireStarburst(const std::string& starburst, const std::string& bone) = 0;
    // Posts the event after the given seconds.
    virtual void addTimer(float seconds, const std::string& event) = 0;
    // Fires the event at the next update.
    virtual void postEvent(const std::string& name) = 0;
    virtual void setFlasher(const std::string& name, bool enable) = 0;

    // Whether the object shows something of the local player's; sounds meant for the owner
    // only are played only then.
    bool ownedByLocalPlayer = true;
};

} // namespace vx
