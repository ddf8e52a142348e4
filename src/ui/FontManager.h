#pragma once

#include "brask/Singleton.h"
#include "graphics/Volatile.h"
#include "ui/FontKey.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vx::platform {
class DeviceFont;
}

namespace vx {

class InputStream;

// One device font per (size, face, weight), shared by every Font that asks for it, and the
// game's own font files installed from the archive's "fonts" folder so that definitions can
// name their faces. A font that cannot be made is not cached: its users draw nothing, measure
// 0 x 0 and ask again at their next use.
class FontManager : public Singleton<FontManager>, public Volatile {
public:
    // The shared device font, made when missing; null when the device cannot make it.
    std::shared_ptr<platform::DeviceFont> getFont(const std::string& face, int size, bool bold);

    // Installs a font file of the "fonts" folder, private to the process; false, with "failed
    // loading font <name>" traced, when it is missing, empty, unreadable or not a font.
    static bool loadFontFile(const std::string& fileName);
    // The five files the game installs at start-up, in their order.
    static const std::vector<std::string>& startupFontFiles();
    // Loads them in order, stopping at the first that fails; false then.
    static bool loadStartupFonts();
    // The pages of the installed files that were read (a face's tables, the glyphs drawn so far)
    // leave the game's memory until they are read again: for the moments after a change of
    // screen, once the glyphs in use are drawn into their pages.
    void giveBackFilePages();

    void onDeviceLost() override;
    void onDeviceReset() override;
    void onDeviceReleased() override { releaseAll(); }

    // Drops every device font: the device they were made on is going away. Fonts that hold one
    // take a new one at their next use (see generation).
    void releaseAll()
    {
        cache_.clear();
        ++generation_;
    }
    // Counts releases: a Font holding a device font of an earlier generation fetches it again.
    unsigned generation() const { return generation_; }

    const std::map<FontKey, std::shared_ptr<platform::DeviceFont>>& cache() const { return cache_; }

private:
    friend class Singleton<FontManager>;
    FontManager();

    std::shared_ptr<platform::DeviceFont> createFont(const FontKey& key);

    std::map<FontKey, std::shared_ptr<platform::DeviceFont>> cache_;
    unsigned generation_ = 0;
    // The streams that lent the installed files (the library holds them too, for their bytes).
    std::vector<std::shared_ptr<InputStream>> lenders_;
};

} // namespace vx
