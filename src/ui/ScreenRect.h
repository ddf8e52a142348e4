#pragma once

#include "brask/Singleton.h"
#include "brask/math/Vector2i.h"
#include "platform/Rect.h"

namespace vx {

// The client rectangle whose size is the screen size of windows (layout, visuals); the window
// manager keeps it up to date.
class ScreenRect : public Singleton<ScreenRect> {
public:
    const platform::Rect& rect() const { return rect_; }
    void setRect(const platform::Rect& rect) { rect_ = rect; }
    Vector2i size() const { return {rect_.width(), rect_.height()}; }

private:
    friend class Singleton<ScreenRect>;
    ScreenRect() = default;

    platform::Rect rect_{0, 0, 800, 600};
};

} // namespace vx
