#include "ui/FontManager.h"

#include "brask/Trace.h"
#include "brask/io/ArchiveManager.h"
#include "graphics/Device.h"
#include "platform/graphics/DeviceFont.h"
#include "platform/graphics/FontLibrary.h"

#include <span>
#include <vector>

namespace vx {

namespace {

// The whole of a file of the "fonts" folder; empty when it cannot be read. A member of the
// archive is lent where it lies, and lender then holds the stream that keeps its mapping;
// anything else is read into copy.
std::span<const uint8_t> fontFileBytes(const std::string& fileName, std::vector<uint8_t>& copy,
    std::shared_ptr<InputStream>& lender)
{
    uint32_t size = 0;
    if (!ArchiveManager::instance()->openFile(lender, size, ArchiveManager::Fonts, fileName) || !lender || size == 0)
        return {};
    const char* lent = nullptr;
    size_t lentSize = 0;
    if (lender->borrow(lent, lentSize)) {
        if (lentSize == size)
            return {reinterpret_cast<const uint8_t*>(lent), lentSize};
        lender.reset();
        return {};
    }
    copy.resize(size);
    if (!lender->read(copy.data(), copy.size()))
        copy.clear();
    lender.reset();
    return copy;
}

std::vector<uint8_t> readFontFile(const std::string& fileName)
{
    std::vector<uint8_t> copy;
    std::shared_ptr<InputStream> lender;
    const std::span<const uint8_t> bytes = fontFileBytes(fileName, copy, lender);
    return lender ? std::vector<uint8_t>(bytes.begin(), bytes.end()) : copy;
}

void traceLibraryProblems()
{
    for (const auto& problem : platform::FontLibrary::instance().takeProblems())
        Trace::print("%s", problem.c_str());
}

} // namespace

FontManager::FontManager()
{
    // A face no file has is drawn in the shipped sans face, read from the archive on first need.
    platform::FontLibrary::instance().setFallbackLoader(
        [] { return readFontFile(platform::FontLibrary::fallbackFile); });
}

const std::vector<std::string>& FontManager::startupFontFiles()
{
    // The sans family's plain and bold files both, so that plain text is not drawn bold.
    static const std::vector<std::string> files{"carbon.ttf", "DejaVuSans.ttf", "gunplay.ttf", "9SALERNO.ttf",
                                                "Godzilla.ttf", "bookserif.otf"};
    return files;
}

bool FontManager::loadFontFile(const std::string& fileName)
{
    std::vector<uint8_t> copy;
    std::shared_ptr<InputStream> lender;
    const std::span<const uint8_t> bytes = fontFileBytes(fileName, copy, lender);
    // FreeType reads a lent file where it lies: only the pages it reads are counted with the game.
    platform::FontLibrary& library = platform::FontLibrary::instance();
    const bool ok = !bytes.empty() && !(lender ? library.install(bytes, lender) : library.install(bytes)).empty();
    if (!ok)
        Trace::print("failed loading font %s", fileName.c_str());
    else if (lender)
        instance()->lenders_.push_back(std::move(lender));
    return ok;
}

void FontManager::giveBackFilePages()
{
    for (const auto& lender : lenders_)
        lender->giveBackLent();
}

bool FontManager::loadStartupFonts()
{
    for (const auto& file : startupFontFiles())
        if (!loadFontFile(file))
            return false;
    return true;
}

std::shared_ptr<platform::DeviceFont> FontManager::getFont(const std::string& face, int size, bool bold)
{
    FontKey key{face, bold, size};
    if (auto it = cache_.find(key); it != cache_.end())
        return it->second;
    auto font = createFont(key);
    // A font that could not be made stays out of the cache, so that a later use tries again.
    if (font)
        cache_.emplace(std::move(key), font);
    return font;
}

std::shared_ptr<platform::DeviceFont> FontManager::createFont(const FontKey& key)
{
    std::shared_ptr<platform::DeviceFont> font;
    if (platform::GraphicsDevice* device = Device::instance()->device())
        device->createFont({key.face, key.size, key.bold, true}, font);
    traceLibraryProblems();
    return font;
}

void FontManager::onDeviceLost()
{
    for (auto& [key, font] : cache_)
        font->onLostDevice();
}

void FontManager::onDeviceReset()
{
    for (auto& [key, font] : cache_)
        font->onResetDevice();
}

} // namespace vx
