/*
 * Keeps the faces of installed font files in memory and makes fonts from them. Both install
 * overloads lead to installBytes, which lists a file's usable faces in faces_; font then looks a
 * family up there, installs the fallback if the family is missing, and builds a RasterFont on the
 * chosen face's bytes.
 */
#include "platform/graphics/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <stdexcept>

namespace vx::platform {

namespace {

// Folds only A to Z, whatever the locale; other bytes must match exactly. "Sans" equals "SANS",
// while names of different length never match.
bool sameName(const std::string& a, const std::string& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

bool isBold(FT_Face face)
{
    return (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
}

} // namespace

FontLibrary& FontLibrary::instance()
{
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary()
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        throw std::runtime_error("FreeType could not start");
    // font passes this same pointer on, so FreeType shuts down only when the last holder lets go.
    library_.reset(library, [](FT_Library l) { FT_Done_FreeType(l); });
}

FontLibrary::~FontLibrary() = default;

std::vector<std::string> FontLibrary::install(std::span<const uint8_t> file)
{
    if (file.empty())
        return {};
    auto copy = std::make_shared<const std::vector<uint8_t>>(file.begin(), file.end());
    return installBytes(std::shared_ptr<const uint8_t>(copy, copy->data()), copy->size());
}

std::vector<std::string> FontLibrary::install(std::span<const uint8_t> file, std::shared_ptr<const void> owner)
{
    if (file.empty())
        return {};
    // The pointer addresses the lent bytes but counts references on owner, so each face holding it
    // keeps owner alive. An empty owner would keep nothing alive.
    return installBytes(std::shared_ptr<const uint8_t>(std::move(owner), file.data()), file.size());
}

std::vector<std::string> FontLibrary::installBytes(std::shared_ptr<const uint8_t> file, size_t size)
{
    std::vector<std::string> families;
    std::vector<InstalledFace> found;
    // The number of faces is known only once face 0 is open: a file with 3 faces raises this to 3.
    // Refused data stops at index 0 with nothing found.
    long count = 1;
    for (long index = 0; index < count; ++index) {
        FT_Face face = nullptr;
        if (FT_New_Memory_Face(library_.get(), file.get(), static_cast<FT_Long>(size), index, &face) != 0)
            break;
        count = face->num_faces;
        // A face without a family name or without outlines cannot be asked for or sized.
        if (face->family_name && *face->family_name && FT_IS_SCALABLE(face))
            found.push_back({face->family_name, isBold(face), index, file, size});
        FT_Done_Face(face);
    }
    for (auto& face : found) {
        if (std::find(families.begin(), families.end(), face.family) == families.end())
            families.push_back(face.family);
        faces_.push_back(std::move(face));
    }
    return families;
}

bool FontLibrary::hasFamily(const std::string& family) const
{
    return std::any_of(faces_.begin(), faces_.end(), [&](const InstalledFace& f) { return sameName(f.family, family); });
}

// Prefers the exact weight, else the family's first face of the other weight. The result points
// into faces_, so a later install can invalidate it.
const FontLibrary::InstalledFace* FontLibrary::find(const std::string& family, bool bold) const
{
    const InstalledFace* any = nullptr;
    // The first file installed for a family and weight wins, as later ones do not replace it.
    for (const auto& face : faces_) {
        if (!sameName(face.family, family))
            continue;
        if (face.bold == bold)
            return &face;
        if (!any)
            any = &face;
    }
    return any;
}

bool FontLibrary::installFallback()
{
    if (hasFamily(fallbackFamily))
        return true;
    if (fallbackTried_)
        return false;
    // Set before loading, so the loader runs at most once, even if it fails. It must therefore be
    // set before the first request for a missing family.
    fallbackTried_ = true;
    std::vector<uint8_t> file;
    if (fallbackLoader_)
        file = fallbackLoader_();
    if (install(file).empty() || !hasFamily(fallbackFamily)) {
        report(std::string("the fallback font ") + fallbackFile + " could not be installed");
        return false;
    }
    return true;
}

std::shared_ptr<RasterFont> FontLibrary::font(const FontRequest& request)
{
    if (request.pixelHeight <= 0 || request.pixelHeight > maxPixelHeight) {
        report("font height " + std::to_string(request.pixelHeight) + " is out of range");
        return nullptr;
    }
    std::string family = request.face;
    if (!hasFamily(family)) {
        // Asking for the fallback face by name only installs it.
        const bool fallback = sameName(family, fallbackFamily);
        // The size test comes first, so the set stops growing at 256 names and later ones go
        // unreported.
        if (!fallback && reportedNames_.size() < 256 && reportedNames_.insert(family).second)
            report("font face \"" + family + "\" is not installed, using " + fallbackFamily);
        if (!installFallback())
            return nullptr;
        family = fallbackFamily;
    }
    const InstalledFace* face = find(family, request.bold);
    if (!face)
        return nullptr;
    // Thickens only a plain face standing in for bold; a bold face answering a plain request stays
    // as it is.
    const bool embolden = request.bold && !face->bold;
    try {
        return std::make_shared<RasterFont>(RasterFont::Source{library_, face->file, face->fileSize, face->index},
            face->family, request.pixelHeight, request.bold, embolden, request.antialiased);
    } catch (const std::runtime_error&) {
        return nullptr;
    }
}

} // namespace vx::platform
