#pragma once

#include "brask/io/ObjectBinder.h"
#include "brask/math/Vector2i.h"
#include "brask/math/Vector3i.h"
#include "platform/Rect.h"
#include "ui/Justification.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vx::platform {
class DeviceFont;
}

namespace vx {

// How a text looks: face, pixel height, weight, colour, an optional one-pixel outline, vertical
// centring and justification. The device font behind it is shared through FontManager and
// settled by the first draw or measure (face, size and weight change nothing after that);
// colour, outline, centring, justification and alpha are read at every draw.
class Font : public Persistable {
    VX_PERSISTABLE(Font)

public:
    static void bindFields(ObjectBinder<Font>& b);

    // Draws the text into rect of the current render target, inside a scene. Nothing when no
    // device font can be had.
    void drawText(const std::string& text, const platform::Rect& rect);
    // The same, drawn only where rect meets clip (the outline too).
    void drawText(const std::string& text, const platform::Rect& rect, const platform::Rect& clip);
    // The text's size when word-wrapped at that width (2048 pixels unless told); 0 x 0 when no
    // device font can be had.
    Vector2i measureText(const std::string& text, int32_t wrapWidth = measureExtent);

    // The flags of a draw: justification, word break, and vertical centring when drawing.
    uint32_t formatFlags(bool measuring) const;
    // 0xAARRGGBB of a colour at the font's alpha.
    uint32_t packedColor(const Vector3i& rgb) const;

    const std::shared_ptr<platform::DeviceFont>& deviceFont() const { return deviceFont_; }

    bool refreshNeeded = true;
    Justification justification = Justification::left;
    Vector3i color{255, 255, 255};
    Vector3i outlineColor{0, 0, 0};
    int fontSize = 8;
    std::string name = "Arial";
    bool bold = false;
    bool outline = false;
    bool vcenter = false;
    // Opacity of text and outline, 0..1; set by users before drawing, never stored.
    float alpha = 1.0f;

    static constexpr int measureExtent = 2048;

private:
    void draw(const std::string& text, const platform::Rect& rect, const platform::Rect* clip);

    // The shared device font of (fontSize, name, bold); false when none can be had, in which
    // case the next use asks again.
    bool fetchDeviceFont();

    std::shared_ptr<platform::DeviceFont> deviceFont_;
    // FontManager's generation when deviceFont_ was fetched: a later one means its device is gone.
    unsigned fontGeneration_ = 0;
};

} // namespace vx
