#pragma once

#include "platform/Rect.h"
#include "platform/graphics/DigestIdentity.h"
#include "platform/graphics/DrawDigest.h"
#include "platform/graphics/FontLibrary.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace vx::platform {

class TextLayout;

// A font made by a GraphicsDevice: it lays out UTF-8 text with TextFlags and draws it on the
// device's current render target, clipped to the rectangle, inside a scene. The layout is the
// same in every backend; only the drawing differs. Glyph pictures the device holds are dropped
// on a device loss and made again after the reset; the font itself survives both.
class DeviceFont {
public:
    explicit DeviceFont(std::shared_ptr<RasterFont> font) : font_(std::move(font)) {}
    virtual ~DeviceFont() = default;
    DeviceFont(const DeviceFont&) = delete;
    DeviceFont& operator=(const DeviceFont&) = delete;

    // Draws text into rect in colour 0xAARRGGBB. With TextFlags::CalcRect nothing is drawn and
    // rect becomes the text's box (left and top kept). Returns the height of the text; 0 when
    // nothing was laid out or the drawing failed.
    int drawText(std::string_view text, Rect& rect, uint32_t flags, uint32_t color);
    // The same, laid out in rect but drawn only where rect meets clip (a window's own area, when
    // the text may reach out of it).
    int drawText(std::string_view text, Rect& rect, const Rect& clip, uint32_t flags, uint32_t color);

    // Releases what the device holds for the font / lets the font draw again.
    virtual void onLostDevice() = 0;
    virtual void onResetDevice() = 0;

    RasterFont& rasterFont() { return *font_; }
    // The device's digest: while it is taken, texts are added to it instead of drawn.
    void setDigest(std::shared_ptr<DrawDigest> digest) { digest_ = std::move(digest); }

protected:
    // Draws a laid-out text clipped to rect (where the layout's own rectangle meets the clip, if
    // one was given); false when the device refused.
    virtual bool draw(std::string_view text, const TextLayout& layout, const Rect& rect, uint32_t color) = 0;

private:
    int drawClipped(std::string_view text, Rect& rect, const Rect* clip, uint32_t flags, uint32_t color);

    std::shared_ptr<RasterFont> font_;
    std::shared_ptr<DrawDigest> digest_;
    // What the digest names the font by: its face and size never change.
    DigestIdentity identity_;
};

} // namespace vx::platform
