#pragma once

#include "platform/Cursor.h"

namespace vx::platform {

// A cursor position kept in memory.
class HeadlessCursor : public Cursor {
public:
    Point position() override { return position_; }
    void setPosition(Point position) override { position_ = position; }
    void show(bool visible) override { visible_ = visible; }

    bool visible() const { return visible_; }

private:
    Point position_;
    bool visible_ = true;
};

} // namespace vx::platform
