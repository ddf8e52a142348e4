#include "platform/graphics/TextLayout.h"

#include "platform/Utf8.h"
#include "platform/graphics/RasterFont.h"
#include "platform/graphics/TextFlags.h"

#include <algorithm>
#include <limits>

namespace vx::platform {

namespace {

// Widths and places are summed wide: a long text in a tall font may pass the range of int, and
// what lies that far out is clipped away anyway.
using Wide = int64_t;

int clamped(Wide value)
{
    return static_cast<int>(std::clamp<Wide>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool printable(char32_t code)
{
    return code >= 0x20 && code != 0x7F;
}

struct Character {
    char32_t code;
    int advance;
    size_t byte;
};

// The characters of one paragraph from first to end, broken into lines no wider than maxWidth.
// Spaces may hang past the width; a wrapped line does not count the spaces it ends with.
template <typename Emit>
void wrap(const std::vector<Character>& chars, size_t first, size_t end, Wide maxWidth, bool wordBreak, Emit emit)
{
    size_t start = first;
    for (;;) {
        Wide width = 0;
        size_t i = start;
        size_t lastSpace = SIZE_MAX;
        bool broke = false;
        for (; i < end; ++i) {
            const Character& c = chars[i];
            if (c.code == ' ') {
                lastSpace = i;
            } else if (wordBreak && i > start && width + c.advance > maxWidth) {
                broke = true;
                break;
            }
            width += c.advance;
        }
        if (!broke) {
            // The last line keeps its spaces unless they alone would pass the width.
            size_t lineEnd = end;
            Wide lineWidth = width;
            while (wordBreak && lineWidth > maxWidth && lineEnd > start && chars[lineEnd - 1].code == ' ')
                lineWidth -= chars[--lineEnd].advance;
            emit(start, lineEnd, lineWidth);
            return;
        }
        // Break after the last space when there is a word before it, else between characters.
        size_t lineEnd = i;
        size_t next = i;
        if (lastSpace != SIZE_MAX) {
            size_t trimmed = lastSpace;
            while (trimmed > start && chars[trimmed - 1].code == ' ')
                --trimmed;
            if (trimmed > start) {
                lineEnd = trimmed;
                next = lastSpace + 1;
            }
        }
        while (lineEnd > start && chars[lineEnd - 1].code == ' ')
            --lineEnd;
        Wide lineWidth = 0;
        for (size_t k = start; k < lineEnd; ++k)
            lineWidth += chars[k].advance;
        emit(start, lineEnd, lineWidth);
        start = next;
    }
}

} // namespace

TextLayout TextLayout::make(RasterFont& font, std::string_view text, const Rect& rect, uint32_t flags)
{
    TextLayout layout;
    layout.flags_ = flags;
    layout.bounds_ = Rect{rect.left, rect.top, rect.left, rect.top};
    if (text.empty())
        return layout;

    std::vector<Character> chars;
    chars.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const size_t byte = pos;
        char32_t code = decodeUtf8(text, pos);
        if (code == '\t')
            code = ' ';
        // Line breaks stay in the sequence as markers; other control characters take no room.
        int advance = 0;
        if (printable(code))
            advance = font.glyph(code).advance;
        chars.push_back({code, advance, byte});
    }

    const bool wordBreak = (flags & TextFlags::WordBreak) != 0;
    const Wide maxWidth = Wide{rect.right} - rect.left;
    struct Span {
        size_t first, end;
        Wide width;
    };
    std::vector<Span> spans;
    size_t paragraph = 0;
    for (size_t i = 0; i <= chars.size(); ++i) {
        const bool atEnd = i == chars.size();
        if (!atEnd && chars[i].code != '\n' && chars[i].code != '\r')
            continue;
        wrap(chars, paragraph, i, maxWidth, wordBreak,
            [&](size_t first, size_t lineEnd, Wide width) { spans.push_back({first, lineEnd, width}); });
        if (atEnd)
            break;
        // "\r\n" is one break.
        if (chars[i].code == '\r' && i + 1 < chars.size() && chars[i + 1].code == '\n')
            ++i;
        paragraph = i + 1;
    }

    const Wide lineHeight = font.lineHeight();
    const Wide totalHeight = lineHeight * static_cast<Wide>(spans.size());
    Wide top = rect.top;
    if (flags & TextFlags::VCenter)
        top = rect.top + (Wide{rect.bottom} - rect.top - totalHeight) / 2;
    const bool place = (flags & TextFlags::CalcRect) == 0;
    int left = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
    layout.lines_.reserve(spans.size());
    for (size_t n = 0; n < spans.size(); ++n) {
        const Span& span = spans[n];
        Wide x = rect.left;
        if (flags & TextFlags::Center)
            x = rect.left + (maxWidth - span.width) / 2;
        else if (flags & TextFlags::Right)
            x = rect.right - span.width;
        const Wide lineTop = top + lineHeight * static_cast<Wide>(n);
        TextLine line;
        line.box = Rect{clamped(x), clamped(lineTop), clamped(x + span.width), clamped(lineTop + lineHeight)};
        line.baseline = clamped(lineTop + font.ascent());
        line.byteBegin = span.first < chars.size() ? chars[span.first].byte : text.size();
        line.byteEnd = span.end < chars.size() ? chars[span.end].byte : text.size();
        line.firstGlyph = layout.glyphs_.size();
        if (place) {
            Wide pen = x;
            for (size_t k = span.first; k < span.end; ++k) {
                const Character& c = chars[k];
                if (printable(c.code))
                    layout.glyphs_.push_back({c.code, clamped(pen), line.baseline});
                pen += c.advance;
            }
        }
        line.glyphCount = layout.glyphs_.size() - line.firstGlyph;
        left = std::min(left, line.box.left);
        right = std::max(right, line.box.right);
        layout.lines_.push_back(line);
    }
    layout.bounds_ = Rect{left, clamped(top), right, clamped(top + totalHeight)};
    return layout;
}

} // namespace vx::platform
