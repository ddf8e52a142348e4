/*
 * Picks the full-screen mode by narrowing the adapter's list first by size, then by pixel format,
 * and records the result in DisplaySettings. The filters keep the list's order, so among equal
 * candidates the adapter's first one wins.
 */
#include "app/DisplayModeChoice.h"

#include "app/DisplaySettings.h"
#include "brask/Registry.h"
#include "graphics/Device.h"

#include <algorithm>
#include <iterator>

namespace vx {

using platform::DisplayMode;
using platform::PixelFormat;

std::vector<DisplayMode> filterModesBySize(const std::vector<DisplayMode>& modes, int width, int height)
{
    std::vector<DisplayMode> out;
    std::copy_if(modes.begin(), modes.end(), std::back_inserter(out),
        [&](const DisplayMode& mode) { return mode.width == width && mode.height == height; });
    return out;
}

std::vector<DisplayMode> filterModesByFormat(const std::vector<DisplayMode>& modes, PixelFormat format)
{
    std::vector<DisplayMode> out;
    std::copy_if(modes.begin(), modes.end(), std::back_inserter(out),
        [&](const DisplayMode& mode) { return mode.format == format; });
    return out;
}

bool selectAdapterMode(const std::vector<DisplayMode>& modes, int screenWidth, int screenHeight, DisplayMode& chosen)
{
    std::vector<DisplayMode> sized = filterModesBySize(modes, screenWidth, screenHeight);
    // The fallback is for size only: with 800 x 600 and 1024 x 768 listed, a 1920 x 1080 screen
    // gets 1024 x 768. If the screen's size is listed but in none of the formats below, the result
    // is false and 1024 x 768 is not tried.
    if (sized.empty())
        sized = filterModesBySize(modes, 1024, 768);
    if (sized.empty())
        return false;
    for (const PixelFormat format : {PixelFormat::A8R8G8B8, PixelFormat::X8R8G8B8, PixelFormat::A1R5G5B5,
             PixelFormat::X1R5G5B5, PixelFormat::R5G6B5}) {
        const std::vector<DisplayMode> formatted = filterModesByFormat(sized, format);
        if (!formatted.empty()) {
            // `chosen` is written only on success; on false it keeps what the caller had in it.
            chosen = formatted.front();
            chosen.refreshRate = 0;
            return true;
        }
    }
    return false;
}

bool chooseDisplayMode(Device& device, int screenWidth, int screenHeight)
{
    DisplayMode desktop;
    const bool desktopKnown =
        device.system() && device.system()->adapterDisplayMode(desktop) == platform::GraphicsResult::Ok;
    std::vector<DisplayMode> modes = device.enumerateDisplayModes();
    // Some display servers (virtual and offscreen ones) list no modes at all: the screen as it
    // is set up is then the one mode there is. The full screen never switches modes anyway.
    if (modes.empty() && desktopKnown)
        modes.push_back(desktop);
    DisplayMode chosen;
    // Returns before DisplaySettings is touched, so a failed choice leaves the earlier settings
    // whole.
    if (!selectAdapterMode(modes, screenWidth, screenHeight, chosen))
        return false;
    DisplaySettings& display = *DisplaySettings::instance();
    display.fullScreenRect = {0, 0, chosen.width, chosen.height};
    display.modeFormat = chosen.format;
    display.fullScreenRefresh = 0;
    // The last two numbers are the right and bottom edges, not a size: 1064 - 20 = 1044 wide, 828
    // - 20 = 808 high.
    display.windowedRect = {20, 20, 1064, 828};
    // When the desktop's mode could not be read, its format and refresh rate keep the values they
    // had.
    if (desktopKnown) {
        display.desktopFormat = desktop.format;
        display.desktopRefresh = desktop.refreshRate;
    }
    // Preset because the result of getFullscreen is not checked: if it writes nothing, full screen
    // stays on.
    bool fullScreen = true;
    Registry::instance()->getFullscreen(fullScreen);
    display.fullScreen = fullScreen;
    return true;
}

} // namespace vx
