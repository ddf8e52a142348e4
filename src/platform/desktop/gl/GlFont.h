#pragma once

#include "platform/desktop/gl/GlDeviceState.h"
#include "platform/desktop/gl/GlTextProgram.h"
#include "platform/graphics/DeviceFont.h"

#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace vx::platform {

// A font of the GL device: each glyph is put once into an A8 atlas texture (a new page when one
// is full) and text is drawn as blended quads by the device's text program on the current
// render target. A device loss drops the atlas; glyphs are put in again as they are drawn.
class GlFont : public DeviceFont {
public:
    GlFont(std::shared_ptr<GlDeviceState> state, std::shared_ptr<RasterFont> font);
    ~GlFont() override;

    void onLostDevice() override { releaseAtlas(); }
    void onResetDevice() override {}

protected:
    bool draw(std::string_view text, const TextLayout& layout, const Rect& rect, uint32_t color) override;

private:
    struct Slot {
        int page = -1;  // -1: nothing to draw (a blank glyph, or one larger than a page)
        int x = 0;
        int y = 0;
    };
    struct Page {
        GLuint texture = 0;
        int shelfY = 0;
        int shelfHeight = 0;
        int cursorX = 0;
    };

    const Slot& slot(char32_t character, const Glyph& glyph);
    bool place(const Glyph& glyph, Slot& slot);
    bool addPage();
    void releaseAtlas();

    std::shared_ptr<GlDeviceState> state_;
    int pageSize_ = 0;
    std::vector<Page> pages_;
    std::unordered_map<char32_t, Slot> slots_;
    // The glyphs of the text being drawn, one batch per atlas page.
    std::vector<GlTextProgram::Batch> batches_;
};

} // namespace vx::platform
