#pragma once

#include "brask/math/Vector2.h"
#include "ui/EventWindow.h"
#include "ui/WindowAnimator.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vx {

// The animated side of every window: a scale about its centre, an offset from its laid-out place
// and an opacity, all applied when it draws itself and its children, and the animators that move
// them. Only moveToFront is a key; the rest is run-time state.
class AnimatedUi : public EventWindow {
public:
    static constexpr const char* staticClassName = "AnimatedUi";
    template <BinderOf<AnimatedUi> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("moveToFront", &AnimatedUi::moveToFront).template base<EventWindow>();
    }

    // Starts an animator (see addAnimator) and, when asked, brings the window to the front.
    void playAnimator(const std::shared_ptr<WindowAnimator>& animator, bool moveToFront) override;
    // Drops every running animator without its completion event; the values stay where they are.
    void clearAnimators() override;
    // The running animators, then the posted events and timers.
    void clearPendingEvents() override;

    // A window not drawn since it was opened takes the animator's initial value first; one on
    // screen carries on from where it is.
    void addAnimator(const std::shared_ptr<WindowAnimator>& animator);
    // Steps every animator that was running when the call began; a finished one runs its
    // completion event and is removed. Animators its event starts take their first step at the
    // next update; those its event drops are not touched again.
    void updateAnimators(float dt);

    size_t animatorCount() const { return animators.size(); }
    bool isAnimating(const WindowAnimator& animator) const;

    bool moveToFront = false;
    float scale = 1.0f;
    Vector2 offset;
    float alpha = 1.0f;
    bool drawnSinceOpen = false;

private:
    struct Running {
        std::shared_ptr<WindowAnimator> animator;
        uint64_t serial = 0; // rising in start order: finds an entry again after events changed the list
    };

    std::vector<Running> animators;
    uint64_t nextSerial_ = 0;
};

} // namespace vx
