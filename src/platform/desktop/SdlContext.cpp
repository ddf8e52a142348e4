#include "platform/desktop/SdlContext.h"

#include "platform/desktop/DesktopKeyboard.h"
#include "platform/desktop/DesktopMouse.h"
#include "platform/desktop/ScanCodeTable.h"
#include "platform/desktop/StopSignals.h"
#include "platform/desktop/XServerErrors.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vx::platform {

namespace {

constexpr Uint32 subsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// Drivers that show nothing on any screen. SDL falls back on them when no display answers; the
// game would then run unseen and never end, so they are taken only when asked for by name.
bool showsNothing(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

// Mouse buttons in the order the game counts them: left, right, middle, fourth.
int buttonIndex(Uint8 sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    default: return -1;
    }
}

bool isSet(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value != '\0';
}

constexpr const char* noDisplay = "no display to show the game on (set DISPLAY, or SDL_VIDEODRIVER to choose a video driver)";

} // namespace

SdlContext::SdlContext()
{
    // Known before SDL is asked: its probing of display servers that are not there would speak
    // on standard error first.
    const bool named = isSet("SDL_VIDEODRIVER");
    if (!named && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY"))
        throw std::runtime_error(noDisplay);
    if (SDL_InitSubSystem(subsystems) != 0)
        throw std::runtime_error(std::string("unable to start the video system: ") + SDL_GetError());
    // A display that is named but does not answer ends in the same fallback.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!named && driver && showsNothing(driver)) {
        SDL_QuitSubSystem(subsystems);
        throw std::runtime_error(noDisplay);
    }
    // After SDL's start, which puts a handler of its own in place that ends the program.
    if (driver && std::string_view(driver) == "x11")
        XServerErrors::install();
}

SdlContext::~SdlContext()
{
    XServerErrors::instance().forgetWindow();
    if (window_)
        SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(subsystems);
}

void SdlContext::setWindow(SDL_Window* window)
{
    if (window != window_)
        XServerErrors::instance().forgetWindow();
    window_ = window;
    focused_ = window && (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

template <class Device, class F>
void SdlContext::forEach(std::vector<std::weak_ptr<Device>>& devices, F f)
{
    std::erase_if(devices, [](const std::weak_ptr<Device>& d) { return d.expired(); });
    for (const auto& weak : devices) {
        if (const auto device = weak.lock())
            f(*device);
    }
}

void SdlContext::keepMinimumSize(int width, int height)
{
    minimumWidth_ = std::max(0, width);
    minimumHeight_ = std::max(0, height);
    // One by one is none to SDL (which refuses 0), and SDL grows a smaller window to the minimum.
    if (window_)
        SDL_SetWindowMinimumSize(window_, std::max(1, minimumWidth_), std::max(1, minimumHeight_));
}

void SdlContext::pump()
{
    if (StopSignals::asked() && !stopTaken_) {
        stopTaken_ = true;
        windowEvents_.push_back({WindowEvent::Kind::Quit, 0, 0, false, StopSignals::status});
    }
    SDL_PumpEvents();
    SDL_Event events[64];
    for (;;) {
        const int count = SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        if (count <= 0)
            break;
        for (int i = 0; i < count; ++i)
            route(events[i]);
    }
}

void SdlContext::routeWindowEvent(const SDL_Event& event)
{
    if (!window_ || event.window.windowID != SDL_GetWindowID(window_))
        return;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        focused_ = true;
        windowEvents_.push_back({WindowEvent::Kind::Activated});
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        focused_ = false;
        forEach(keyboards_, [](DesktopKeyboard& k) { k.unacquire(); });
        windowEvents_.push_back({WindowEvent::Kind::Deactivated});
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        // The desktop has no modal size-move loop: every size is final.
        XServerErrors::instance().sizeChanged();
        int width = event.window.data1;
        int height = event.window.data2;
        if (width < minimumWidth_ || height < minimumHeight_) {
            width = std::max(width, minimumWidth_);
            height = std::max(height, minimumHeight_);
            SDL_SetWindowSize(window_, width, height);
        }
        windowEvents_.push_back({WindowEvent::Kind::SizeChanged, width, height, false});
        break;
    }
    case SDL_WINDOWEVENT_MINIMIZED:
        windowEvents_.push_back({WindowEvent::Kind::SizeChanged, 0, 0, false});
        break;
    case SDL_WINDOWEVENT_RESTORED: {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window_, &width, &height);
        windowEvents_.push_back({WindowEvent::Kind::SizeChanged, width, height, false});
        break;
    }
    case SDL_WINDOWEVENT_ENTER:
        windowEvents_.push_back({WindowEvent::Kind::SetCursor});
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        windowEvents_.push_back({WindowEvent::Kind::Exposed});
        break;
    default:
        break;
    }
}

void SdlContext::route(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        windowEvents_.push_back({WindowEvent::Kind::Quit});
        break;
    case SDL_WINDOWEVENT:
        routeWindowEvent(event);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const uint8_t code = ScanCodeTable::fromSdl(event.key.keysym.scancode);
        // Auto-repeat and its text are dropped: the buffer keeps real presses and releases only.
        if (event.key.repeat) {
            forEach(keyboards_, [](DesktopKeyboard& k) { k.ignoreRepeat(); });
            break;
        }
        if (code == 0) {
            forEach(keyboards_, [](DesktopKeyboard& k) { k.ignoreKey(); });
            break;
        }
        const bool pressed = event.type == SDL_KEYDOWN;
        forEach(keyboards_, [&](DesktopKeyboard& k) { k.addKey(code, pressed); });
        break;
    }
    case SDL_TEXTINPUT:
        forEach(keyboards_, [&](DesktopKeyboard& k) { k.addText(event.text.text); });
        break;
    case SDL_MOUSEMOTION:
        forEach(mice_, [&](DesktopMouse& m) { m.addMotion(event.motion.xrel, event.motion.yrel); });
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int index = buttonIndex(event.button.button);
        if (index < 0)
            break;
        const bool pressed = event.type == SDL_MOUSEBUTTONDOWN;
        forEach(mice_, [&](DesktopMouse& m) { m.setButton(index, pressed); });
        break;
    }
    case SDL_MOUSEWHEEL: {
        int notches = event.wheel.y;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            notches = -notches;
        forEach(mice_, [&](DesktopMouse& m) { m.addWheel(notches * 120); });
        break;
    }
    default:
        break;
    }
}

} // namespace vx::platform
