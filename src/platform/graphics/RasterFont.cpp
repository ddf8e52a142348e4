/*
 * Rasterises characters through FreeType into bitmaps of one coverage byte per pixel. The
 * constructor opens and sizes the face and fixes the line metrics; glyph then answers from two
 * caches and calls load on a miss. Each load overwrites the face's single glyph slot, so the
 * result is copied out before returning, and calls on one font must not overlap.
 */
#include "platform/graphics/RasterFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <stdexcept>

namespace vx::platform {

RasterFont::RasterFont(Source source, std::string family, int pixelHeight, bool bold, bool embolden, bool antialiased)
    : source_(std::move(source)), family_(std::move(family)), pixelHeight_(pixelHeight), bold_(bold),
      embolden_(embolden), antialiased_(antialiased)
{
    if (pixelHeight <= 0 || !source_.library || !source_.file)
        throw std::runtime_error("no font of height " + std::to_string(pixelHeight));
    // Each font has a face of its own: a FreeType face holds one size at a time.
    if (FT_New_Memory_Face(source_.library.get(), source_.file.get(), static_cast<FT_Long>(source_.fileSize),
            source_.faceIndex, &face_)
        != 0)
        throw std::runtime_error("font face refused");
    // The height is the cell (ascent plus descent), as the game's definitions give font sizes.
    FT_Size_RequestRec request{};
    request.type = FT_SIZE_REQUEST_TYPE_CELL;
    // FreeType takes sizes in 1/64 pixel, so a height of 20 is requested as 1280.
    request.height = static_cast<FT_Long>(pixelHeight) * 64;
    if (FT_Request_Size(face_, &request) != 0) {
        // The destructor does not run when a constructor throws, so the face is closed here.
        FT_Done_Face(face_);
        throw std::runtime_error("font size refused");
    }
    // Lines are exactly the cell apart; the baseline sits at the rounded ascender.
    const FT_Size_Metrics& metrics = face_->size->metrics;
    // Adding 32, half a pixel, rounds to nearest: 1000 becomes 1032 >> 6 = 16.
    ascent_ = static_cast<int>((metrics.ascender + 32) >> 6);
    // Clamping to 0..pixelHeight keeps the descent from going negative and the two adding up to
    // exactly the cell.
    if (ascent_ > pixelHeight)
        ascent_ = pixelHeight;
    if (ascent_ < 0)
        ascent_ = 0;
    descent_ = pixelHeight - ascent_;
}

RasterFont::~RasterFont()
{
    // The body runs before source_ is destroyed, so the library and the file bytes that the face
    // reads from are still there.
    FT_Done_Face(face_);
}

const Glyph& RasterFont::glyph(char32_t character)
{
    if (character < low_.size()) {
        auto& slot = low_[character];
        if (!slot)
            slot = std::make_unique<Glyph>(load(character));
        return *slot;
    }
    auto it = others_.find(character);
    // An unordered_map keeps its elements in place when it rehashes, so references handed out
    // earlier survive this insertion.
    if (it == others_.end())
        it = others_.emplace(character, load(character)).first;
    return it->second;
}

Glyph RasterFont::load(char32_t character)
{
    Glyph glyph;
    glyph.index = FT_Get_Char_Index(face_, character);
    const FT_Int32 target = antialiased_ ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO;
    if (FT_Load_Glyph(face_, glyph.index, FT_LOAD_DEFAULT | target) != 0) {
        // A broken glyph of a face that loaded: nothing to draw, no space taken.
        glyph.index = 0;
        return glyph;
    }
    FT_GlyphSlot slot = face_->glyph;
    // Emboldening alters the outline and widens the advance, so it comes before both the rendering
    // and the reading of the advance.
    if (embolden_)
        FT_GlyphSlot_Embolden(slot);
    if (FT_Render_Glyph(slot, antialiased_ ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0)
        return glyph;
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.height);
    for (int y = 0; y < glyph.height; ++y) {
        // FreeType may pad its rows, so the source steps by pitch while the copy is packed at the
        // glyph's width.
        const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        uint8_t* out = glyph.coverage.data() + static_cast<size_t>(y) * glyph.width;
        for (int x = 0; x < glyph.width; ++x) {
            // Mono bitmaps hold eight pixels per byte, leftmost in the high bit: x = 10 tests
            // row[1] against 0x20. Set bits become 255, so both modes share one coverage scale.
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
                out[x] = row[x];
            else
                out[x] = 0;
        }
    }
    return glyph;
}

} // namespace vx::platform
