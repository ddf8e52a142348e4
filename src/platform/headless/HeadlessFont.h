#pragma once

#include "platform/graphics/DeviceFont.h"
#include "platform/headless/HeadlessGraphicsState.h"

#include <memory>

namespace vx::platform {

// A font of the headless device: real layout on real metrics, each draw recorded in the state's
// texts (and as a "drawText" call) instead of drawn. Between a device loss and the reset, and
// while the device is lost, draws are refused as a real device would.
class HeadlessFont : public DeviceFont {
public:
    HeadlessFont(std::shared_ptr<HeadlessGraphicsState> state, std::shared_ptr<RasterFont> font);

    void onLostDevice() override { lost_ = true; }
    void onResetDevice() override { lost_ = false; }

protected:
    bool draw(std::string_view text, const TextLayout& layout, const Rect& rect, uint32_t color) override;

private:
    std::shared_ptr<HeadlessGraphicsState> state_;
    bool lost_ = false;
};

} // namespace vx::platform
