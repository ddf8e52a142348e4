#pragma once

#include "platform/graphics/Glyph.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace vx::platform {

// One installed face at one pixel height, plain or bold, antialiased or not: line metrics and the
// glyphs of the characters asked for, each rasterised once and kept. Made by FontLibrary.
class RasterFont {
public:
    struct Source {
        std::shared_ptr<FT_LibraryRec_> library;
        std::shared_ptr<const uint8_t> file;  // the font file's bytes, kept as long as the font
        size_t fileSize = 0;
        long faceIndex = 0;
    };

    // pixelHeight is the cell height (ascent plus descent). embolden: the face is a plain one
    // standing in for a bold request, so its outlines are thickened.
    // std::runtime_error when FreeType refuses the face or the size.
    RasterFont(Source source, std::string family, int pixelHeight, bool bold, bool embolden, bool antialiased);
    ~RasterFont();
    RasterFont(const RasterFont&) = delete;
    RasterFont& operator=(const RasterFont&) = delete;

    const std::string& family() const { return family_; }
    int pixelHeight() const { return pixelHeight_; }
    bool bold() const { return bold_; }
    bool emboldened() const { return embolden_; }
    bool antialiased() const { return antialiased_; }

    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    // Distance between the tops of two lines.
    int lineHeight() const { return ascent_ + descent_; }

    // The glyph of a character; a character the face lacks gets the face's missing-glyph box.
    // The reference stays valid while the font lives.
    const Glyph& glyph(char32_t character);

private:
    Glyph load(char32_t character);

    Source source_;
    FT_FaceRec_* face_ = nullptr;
    std::string family_;
    int pixelHeight_;
    bool bold_;
    bool embolden_;
    bool antialiased_;
    int ascent_ = 0;
    int descent_ = 0;
    // Latin text is most of what is drawn: its glyphs skip the hash.
    std::array<std::unique_ptr<Glyph>, 256> low_;
    std::unordered_map<char32_t, Glyph> others_;
};

} // namespace vx::platform
