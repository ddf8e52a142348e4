#pragma once

#include "platform/ProblemReporter.h"
#include "platform/graphics/RasterFont.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace vx::platform {

// What a font is asked for by: face (family) name, cell height in pixels, weight, smoothing.
struct FontRequest {
    std::string face;
    int pixelHeight = 8;
    bool bold = false;
    bool antialiased = true;
};

// The fonts this process installed, private to it (nothing is installed on the system), and the
// fonts made from them. A face name no installed file has falls back to the shipped sans face,
// which is installed from the fallback loader on first need; each such name is reported once, as
// is a fallback that cannot be had. Problems wait for the caller who can trace them.
// Main thread only, like all drawing.
class FontLibrary : public ProblemReporter {
public:
    // The shipped sans face: its file in the game's "fonts" folder and the family it states.
    static constexpr const char* fallbackFile = "LiberationSans-Regular.ttf";
    static constexpr const char* fallbackFamily = "Liberation Sans";
    // Taller fonts are refused: a glyph of such a size would take megabytes.
    static constexpr int maxPixelHeight = 1024;

    // The process's library, made on first use.
    static FontLibrary& instance();

    FontLibrary();
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Installs every face of a font file held in memory (the library keeps its own copy) under the
    // family names the file states. Returns those names; none when FreeType refuses the data.
    std::vector<std::string> install(std::span<const uint8_t> file);
    // The same for bytes lent, not copied: owner keeps them valid and unchanged for as long as
    // the library or a font made from them lives (a file mapping, or the stream lending it).
    std::vector<std::string> install(std::span<const uint8_t> file, std::shared_ptr<const void> owner);

    // Where the fallback face's file comes from (the archive, for the game and the launcher); an
    // empty answer means it cannot be had.
    using FallbackLoader = std::function<std::vector<uint8_t>()>;
    void setFallbackLoader(FallbackLoader loader) { fallbackLoader_ = std::move(loader); }

    // Whether an installed file states the family (letter case does not matter).
    bool hasFamily(const std::string& family) const;

    // A font for the request: the family's bold face for bold if one is installed, else its plain
    // face thickened; a family with one weight only answers both with it. Null when not even the
    // fallback can be had or the height is not in 1..maxPixelHeight.
    std::shared_ptr<RasterFont> font(const FontRequest& request);

private:
    struct InstalledFace {
        std::string family;
        bool bold = false;
        long index = 0;
        std::shared_ptr<const uint8_t> file;
        size_t fileSize = 0;
    };

    std::vector<std::string> installBytes(std::shared_ptr<const uint8_t> file, size_t size);
    const InstalledFace* find(const std::string& family, bool bold) const;
    bool installFallback();

    std::shared_ptr<FT_LibraryRec_> library_;
    std::vector<InstalledFace> faces_;
    FallbackLoader fallbackLoader_;
    bool fallbackTried_ = false;
    std::set<std::string> reportedNames_;
};

} // namespace vx::platform
