#pragma once

#include "platform/Cursor.h"

#include <memory>

namespace vx::platform {

class SdlContext;

class DesktopCursor : public Cursor {
public:
    explicit DesktopCursor(std::shared_ptr<SdlContext> context);

    Point position() override;
    void setPosition(Point position) override;
    void show(bool visible) override;

private:
    std::shared_ptr<SdlContext> context_;
};

} // namespace vx::platform
