#pragma once

#include "brask/io/Persistable.h"
#include "brask/math/Vector2i.h"
#include "platform/Rect.h"

namespace vx {

// Places a window every frame instead of its anchors (pinned to edges of the parent, centred,
// over a point of the world). A controller may have a lifetime; when it finishes it is dropped
// and may close its window. The kinds implement update.
class WindowController : public Persistable {
public:
    static constexpr const char* staticClassName = "WindowController";

    // May move and resize the window (position relative to the parent); sets close to close the
    // window and keep to keep it after that close. True once the controller has finished.
    virtual bool update(float seconds, const platform::Rect& parentRect, Vector2i& position, Vector2i& size,
        bool& close, bool& keep) = 0;
    virtual bool isFinished() const { return hasLifetime && lifetime <= 0.0f; }

    // The first step of every kind's update: counts the lifetime down and, once the controller
    // has finished, asks for the close it was set up with. True when finished (nothing is placed).
    bool finishStep(float seconds, bool& close, bool& keep)
    {
        if (hasLifetime)
            lifetime -= seconds;
        if (!isFinished())
            return false;
        if (closeOnFinish) {
            close = true;
            keep = keepWindow;
        }
        return true;
    }

    // Set by code, never read or written as keys.
    bool hasLifetime = false;
    float lifetime = 0.0f;
    bool closeOnFinish = false;
    bool keepWindow = false;
};

} // namespace vx
