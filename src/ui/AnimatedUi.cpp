#include "ui/AnimatedUi.h"

#include "brask/Trace.h"

#include <algorithm>

namespace vx {

void AnimatedUi::playAnimator(const std::shared_ptr<WindowAnimator>& animator, bool toFront)
{
    addAnimator(animator);
    if (toFront)
        moveToFront = true;
}

void AnimatedUi::clearAnimators()
{
    animators.clear();
}

void AnimatedUi::clearPendingEvents()
{
    clearAnimators();
    EventWindow::clearPendingEvents();
}

void AnimatedUi::addAnimator(const std::shared_ptr<WindowAnimator>& animator)
{
    if (!animator)
        return;
    if (!drawnSinceOpen)
        animator->start(offset, scale, alpha);
    animators.push_back({animator, nextSerial_++});
}

bool AnimatedUi::isAnimating(const WindowAnimator& animator) const
{
    return std::any_of(animators.begin(), animators.end(),
        [&](const Running& r) { return r.animator.get() == &animator; });
}

void AnimatedUi::updateAnimators(float dt)
{
    const uint64_t startedBefore = nextSerial_;
    size_t i = 0;
    while (i < animators.size()) {
        const Running entry = animators[i]; // keeps the animator alive through its event
        if (entry.serial >= startedBefore) {
            ++i;
            continue;
        }
        if (entry.animator->step(dt, offset, scale, alpha)) {
            ++i;
            continue;
        }
        if (!entry.animator->onComplete.empty()) {
            Trace::printChannels(TraceChannel::WindowEvents, "fireing window animator onComplete event %s",
                entry.animator->onComplete.c_str());
            executeEvent(entry.animator->onComplete);
        }
        // The event may have cleared or extended the list: entries stay in serial order, so the
        // finished one (if still there) and the place to go on from are found by serial.
        auto next = std::upper_bound(animators.begin(), animators.end(), entry.serial,
            [](uint64_t serial, const Running& r) { return serial < r.serial; });
        if (next != animators.begin() && std::prev(next)->serial == entry.serial)
            next = animators.erase(std::prev(next));
        i = static_cast<size_t>(next - animators.begin());
    }
}

} // namespace vx
