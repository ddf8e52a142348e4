/*
 * Draws and measures text with a device font taken from FontManager on first need. Both drawText
 * overloads end in draw, which like measureText first calls fetchDeviceFont and gives up if that
 * fails. Flags and colours are then worked out afresh from the current fields, so changes to those
 * need no refresh.
 */
#include "ui/Font.h"

#include "platform/graphics/DeviceFont.h"
#include "platform/graphics/TextFlags.h"
#include "ui/FontManager.h"

#include <algorithm>
#include <array>

namespace vx {

VX_DEFINE_PERSISTABLE(Font)
VX_REGISTER_PERSISTABLE(Font)

void Font::bindFields(ObjectBinder<Font>& b)
{
    b.bind("color", &Font::color)
        .bind("fontSize", &Font::fontSize)
        .bind("name", &Font::name)
        .bind("bold", &Font::bold)
        .bind("vcenter", &Font::vcenter)
        .bind("outline", &Font::outline)
        .bind("outlineColor", &Font::outlineColor)
        .bindEnum("justification", &Font::justification, justificationName, parseJustification);
}

bool Font::fetchDeviceFont()
{
    FontManager& fonts = *FontManager::instance();
    // A font is fetched when a refresh is asked for, when none is held, or when the manager has
    // released its fonts since the last fetch. The old one is dropped first, so after a failure
    // deviceFont_ is null and the next use comes through here again.
    if (refreshNeeded || !deviceFont_ || fontGeneration_ != fonts.generation()) {
        deviceFont_.reset();
        auto font = fonts.getFont(name, fontSize, bold);
        if (!font)
            return false;
        deviceFont_ = std::move(font);
        fontGeneration_ = fonts.generation();
        refreshNeeded = false;
    }
    return true;
}

uint32_t Font::formatFlags(bool measuring) const
{
    uint32_t flags = platform::TextFlags::WordBreak;
    if (justification == Justification::center)
        flags |= platform::TextFlags::Center;
    else if (justification == Justification::right)
        flags |= platform::TextFlags::Right;
    if (measuring)
        flags |= platform::TextFlags::CalcRect;
    else if (vcenter)
        flags |= platform::TextFlags::VCenter;
    return flags;
}

uint32_t Font::packedColor(const Vector3i& rgb) const
{
    // Truncated toward zero: 0.5 gives 127. Out-of-range alphas are held to 0..1 so that the
    // conversion stays defined.
    const uint32_t a = static_cast<uint32_t>(static_cast<int>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f)) & 0xFF;
    // Channels keep only their low eight bits and are not clamped: 256 becomes 0 and -1 becomes
    // 255. At alpha 1, {255, 128, 0} packs to 0xFFFF8000.
    const auto byte = [](int32_t v) { return static_cast<uint32_t>(v) & 0xFF; };
    return (a << 24) | (byte(rgb.x) << 16) | (byte(rgb.y) << 8) | byte(rgb.z);
}

void Font::drawText(const std::string& text, const platform::Rect& rect)
{
    draw(text, rect, nullptr);
}

void Font::drawText(const std::string& text, const platform::Rect& rect, const platform::Rect& clip)
{
    draw(text, rect, &clip);
}

void Font::draw(const std::string& text, const platform::Rect& rect, const platform::Rect* clip)
{
    if (!fetchDeviceFont())
        return;
    const uint32_t flags = formatFlags(false);
    // The rect is taken by value because the device call may write to it, as measureText relies
    // on.
    const auto put = [&](platform::Rect r, uint32_t packed) {
        if (clip)
            deviceFont_->drawText(text, r, *clip, flags, packed);
        else
            deviceFont_->drawText(text, r, flags, packed);
    };
    if (!outline) {
        put(rect, packedColor(color));
        return;
    }
    // The text moves one pixel right; its outline copies sit at its four diagonal neighbours.
    const platform::Rect textRect{rect.left + 1, rect.top, rect.right + 1, rect.bottom};
    constexpr std::array<std::array<int, 2>, 4> offsets{{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};
    const uint32_t outlinePacked = packedColor(outlineColor);
    // The outline goes first so that the text covers the overlap. For a rect starting at x 10 the
    // text starts at 11 and the copies at 10 and 12, one pixel above and below.
    for (const auto& [dx, dy] : offsets)
        put({textRect.left + dx, textRect.top + dy, textRect.right + dx, textRect.bottom + dy}, outlinePacked);
    put(textRect, packedColor(color));
}

Vector2i Font::measureText(const std::string& text, int32_t wrapWidth)
{
    if (!fetchDeviceFont())
        return {0, 0};
    platform::Rect r{0, 0, wrapWidth, measureExtent};
    // With CalcRect the call writes the text's extent into r instead of drawing. The colour is
    // forced opaque, so the font's alpha plays no part, and the outline's extra pixels are not
    // counted.
    deviceFont_->drawText(text, r, formatFlags(true), 0xFF000000u | (packedColor(color) & 0xFFFFFFu));
    return {r.width(), r.height()};
}

} // namespace vx
