#pragma once

#include "platform/Rect.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vx::platform {

class RasterFont;

// One character placed by a layout: its pen position on its line's baseline, in the pixels of
// the rectangle's target. The font gives its glyph (RasterFont::glyph), so a drawer on the CPU,
// a glyph atlas on the GPU or a recorder can all take the same layout.
struct PlacedGlyph {
    char32_t character = 0;
    int x = 0;
    int baseline = 0;
};

// One line's box: the ink of its glyphs lies inside it, apart from glyphs that reach out of their
// advances. Bytes [byteBegin, byteEnd) of the text are the line's, without the break.
struct TextLine {
    Rect box;
    int baseline = 0;
    size_t firstGlyph = 0;
    size_t glyphCount = 0;
    size_t byteBegin = 0;
    size_t byteEnd = 0;
};

// A UTF-8 text laid out in a rectangle with a font and TextFlags: line feeds break lines; with
// WordBreak, lines break after the last space that keeps them inside the width (a word wider
// than the rectangle breaks between characters); each line left, centred or right; with VCenter,
// the block centred vertically. Bytes that are not UTF-8 show U+FFFD. The bounds are the text's
// box (what measuring answers); they may reach outside the rectangle, which drawers clip to.
class TextLayout {
public:
    static TextLayout make(RasterFont& font, std::string_view text, const Rect& rect, uint32_t flags);

    const Rect& bounds() const { return bounds_; }
    const std::vector<TextLine>& lines() const { return lines_; }
    const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }
    uint32_t flags() const { return flags_; }

private:
    Rect bounds_;
    std::vector<TextLine> lines_;
    std::vector<PlacedGlyph> glyphs_;
    uint32_t flags_ = 0;
};

} // namespace vx::platform
