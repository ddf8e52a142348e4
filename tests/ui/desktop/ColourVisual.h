#pragma once

#include "ui/WindowColor.h"
#include "ui/WindowManager.h"

#include <cstdint>
#include <memory>

namespace vx::test {

// A plain look in an 0xAARRGGBB colour, on the manager's unit quad.
inline std::shared_ptr<WindowColor> colourVisual(const WindowManager& windows, uint32_t argb)
{
    auto c = std::make_shared<WindowColor>();
    const auto channel = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xff) / 255.0f; };
    c->setColor({channel(16), channel(8), channel(0), channel(24)});
    windows.setVisualQuad(*c);
    return c;
}

} // namespace vx::test
