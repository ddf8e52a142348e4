#pragma once

#include <memory>
#include <string>
#include <vector>

namespace vx {

class WindowAnimator;

// What event actions and animators may do to the window whose event runs.
class WindowEventObject {
public:
    virtual ~WindowEventObject() = default;
    virtual bool executeEvent(const std::string& name) = 0;
    virtual std::vector<std::string> getEventNames() = 0;
    virtual void playAnimator(const std::shared_ptr<WindowAnimator>& animator, bool moveToFront) = 0;
    virtual void clearAnimators() = 0;
    virtual void playSound(const std::string& name) = 0;
    virtual void addTimer(float seconds, const std::string& name) = 0;
    virtual void postEvent(const std::string& name) = 0;
    virtual void clearPendingEvents() = 0;
};

} // namespace vx
