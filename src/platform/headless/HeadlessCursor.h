#pragma once

#include "platform/Cursor.h"

namespace vx::platform {

// A cursor position kept in memory; records the last image it accepted and can refuse images.
class HeadlessCursor : public Cursor {
public:
    Point position() override { return position_; }
    void setPosition(Point position) override { position_ = position; }
    void show(bool visible) override { visible_ = visible; }
    bool setImage(const std::vector<uint32_t>& pixels, int width, int height, Point hotSpot) override
    {
        ++imageRequests_;
        if (refuseImages_ || width <= 0 || height <= 0 ||
            pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) || hotSpot.x < 0 ||
            hotSpot.y < 0 || hotSpot.x >= width || hotSpot.y >= height)
            return false;
        pixels_ = pixels;
        width_ = width;
        height_ = height;
        hotSpot_ = hotSpot;
        return true;
    }

    bool visible() const { return visible_; }
    // Every later setImage fails, as a system without colour cursors does.
    void refuseImages(bool refuse) { refuseImages_ = refuse; }
    int imageRequests() const { return imageRequests_; }
    const std::vector<uint32_t>& imagePixels() const { return pixels_; }
    int imageWidth() const { return width_; }
    int imageHeight() const { return height_; }
    Point hotSpot() const { return hotSpot_; }

private:
    Point position_;
    bool visible_ = true;
    bool refuseImages_ = false;
    int imageRequests_ = 0;
    std::vector<uint32_t> pixels_;
    int width_ = 0;
    int height_ = 0;
    Point hotSpot_;
};

} // namespace vx::platform
