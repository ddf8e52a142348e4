#pragma once

#include "platform/graphics/ArgbImage.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vx::platform {
class RasterFont;
}

namespace vx::launcher {

// The launcher's window contents: the splash picture's top-left 512 x 272 pixels with one status
// line at (20, 256), grey 128 on black.
class SplashPicture {
public:
    static constexpr int width = 512;
    static constexpr int height = 272;
    static constexpr int statusX = 20;
    static constexpr int statusY = 256;
    static constexpr uint32_t statusColour = 0xff808080u;
    static constexpr int statusPixelHeight = 14;
    // Longer status texts are cut (never inside a UTF-8 sequence).
    static constexpr size_t maxStatusBytes = 255;

    // picture: the decoded splash (may be empty: black); font: null draws no text.
    SplashPicture(platform::ArgbImage picture, std::shared_ptr<platform::RasterFont> font);

    platform::ArgbImage compose(const std::string& status) const;

    // The status line's font, the shipped sans face from the archive; null when it cannot be had.
    static std::shared_ptr<platform::RasterFont> statusFont();
    // A PNG (or another picture file) decoded; empty when it cannot be read.
    static platform::ArgbImage decode(const std::string& bytes);

private:
    platform::ArgbImage background_;
    std::shared_ptr<platform::RasterFont> font_;
};

} // namespace vx::launcher
