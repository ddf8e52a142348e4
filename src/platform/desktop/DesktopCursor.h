#pragma once

#include "platform/Cursor.h"

#include <memory>

struct SDL_Cursor;

namespace vx::platform {

class SdlContext;

class DesktopCursor : public Cursor {
public:
    explicit DesktopCursor(std::shared_ptr<SdlContext> context);
    ~DesktopCursor() override;
    DesktopCursor(const DesktopCursor&) = delete;
    DesktopCursor& operator=(const DesktopCursor&) = delete;

    Point position() override;
    void setPosition(Point position) override;
    void show(bool visible) override;
    // An SDL colour cursor; the one it replaces is freed.
    bool setImage(const std::vector<uint32_t>& pixels, int width, int height, Point hotSpot) override;

private:
    std::shared_ptr<SdlContext> context_;
    SDL_Cursor* image_ = nullptr;  // ours while set; SDL's default cursor otherwise
};

} // namespace vx::platform
