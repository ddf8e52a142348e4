#include "platform/desktop/XServerErrors.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace vx::platform {

namespace {

// The extensions' requests that carry a frame to a window, by the numbers of their protocols: a
// software renderer puts the frame through shared memory, a GLX server swaps or copies it (a copy
// of part of it is a vendor's request), a direct renderer presents or copies its buffers.
struct ExtensionRequest {
    const char* extension;
    int minor;
};
constexpr ExtensionRequest extensionFrameRequests[] = {
    {"MIT-SHM", 3},  // ShmPutImage
    {"GLX", 11},     // SwapBuffers
    {"GLX", 16},     // VendorPrivate (the copy of a part of the back buffer)
    {"Present", 1},  // PresentPixmap
    {"DRI2", 6},     // CopyRegion
    {"DRI2", 8},     // SwapBuffers
};

} // namespace

// Xlib calls a plain function: this one hands the error to the singleton. It may not make a
// request of the X server itself (Xlib forbids it in the handler), so it judges by what it holds.
class XServerErrorsHandler {
public:
    static int handle(Display* display, XErrorEvent* error)
    {
        XServerErrors& errors = XServerErrors::instance();
        const XServerErrors::Kind kind{error->error_code, error->request_code, error->minor_code};
        const bool passes = errors.causedBySizeChange(kind);
        if (!passes)
            ++errors.lost_;
        if (!errors.firstOfItsKind(kind))
            return 0;
        char text[160] = {};
        XGetErrorText(display, error->error_code, text, sizeof text);
        const std::string what = "the X server refused a request (" + std::string(text) + "; request " +
                                 std::to_string(kind.request) + "." + std::to_string(kind.minor) + ")";
        errors.report(passes ? what + " while the window changed size; going on"
                             : what + "; the drawing device is lost and is made again");
        return 0;
    }
};

XServerErrors& XServerErrors::instance()
{
    static XServerErrors errors;
    return errors;
}

void XServerErrors::install()
{
    XSetErrorHandler(&XServerErrorsHandler::handle);
}

void XServerErrors::learnFrameRequests(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    frameRequests_.clear();
    // One question per extension (they stand together in the table).
    std::string_view asked;
    int major = 0;
    for (const ExtensionRequest& request : extensionFrameRequests) {
        if (request.extension != asked) {
            asked = request.extension;
            int firstEvent = 0;
            int firstError = 0;
            if (!XQueryExtension(info.info.x11.display, request.extension, &major, &firstEvent, &firstError))
                major = 0;
        }
        if (major != 0)
            frameRequests_.push_back({major, request.minor});
    }
}

bool XServerErrors::causedBySizeChange(const Kind& kind) const
{
    if (kind.error != BadValue && kind.error != BadMatch)
        return false;
    if (kind.request == X_CopyArea || kind.request == X_PutImage)
        return true;
    const Request request{kind.request, kind.minor};
    return std::find(frameRequests_.begin(), frameRequests_.end(), request) != frameRequests_.end();
}

bool XServerErrors::firstOfItsKind(const Kind& kind)
{
    if (std::find(traced_.begin(), traced_.end(), kind) != traced_.end())
        return false;
    // Kinds are few; the bound only keeps a flood of strange ones from growing the list.
    constexpr size_t maxKinds = 64;
    if (traced_.size() >= maxKinds)
        return false;
    traced_.push_back(kind);
    return true;
}

} // namespace vx::platform
