/*
 * Works on the bytes of level 0, and only for formats of four bytes a pixel: for others fill
 * changes nothing and pixels returns an empty vector.
 */
#include "platform/headless/HeadlessTexture.h"

#include <cstring>

namespace vx::platform {

void HeadlessTexture::fill(uint32_t color)
{
    if (bytesPerPixel(desc().format) != 4)
        return;
    auto& top = level(0);
    for (size_t i = 0; i + 4 <= top.size(); i += 4)
        std::memcpy(top.data() + i, &color, 4);
}

std::vector<uint32_t> HeadlessTexture::pixels() const
{
    std::vector<uint32_t> out;
    if (bytesPerPixel(desc().format) != 4)
        return out;
    out.resize(level(0).size() / 4);
    std::memcpy(out.data(), level(0).data(), out.size() * 4);
    return out;
}

} // namespace vx::platform
