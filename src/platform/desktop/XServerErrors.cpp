#include "platform/desktop/XServerErrors.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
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
        if (errors.asking_) {
            errors.refused_ = true;
            return 0;
        }
        const XServerErrors::Kind kind{error->error_code, error->request_code, error->minor_code};
        const bool framesRefusal = errors.causedBySizeChange(kind);
        const bool passes = framesRefusal && errors.changing_;
        if (framesRefusal && !passes)
            ++errors.undecided_;
        else if (!passes)
            ++errors.lost_;
        if (!errors.firstOfItsKind(kind))
            return 0;
        char text[160] = {};
        XGetErrorText(display, error->error_code, text, sizeof text);
        const std::string what = "the X server refused a request (" + std::string(text) + "; request " +
                                 std::to_string(kind.request) + "." + std::to_string(kind.minor) + ")";
        errors.report(passes           ? what + " while the window changed size; going on"
                      : framesRefusal ? what + " outside a size change; the drawing device is lost unless the window's size changed"
                                      : what + "; the drawing device is lost and is made again");
        return 0;
    }

    // Xlib ends the program when this returns: the program's own words first, then its end,
    // without the exit handlers, which would make requests of the connection that is gone.
    [[noreturn]] static int connectionLost(Display*)
    {
        XServerErrors& errors = XServerErrors::instance();
        if (errors.connectionLost_)
            errors.connectionLost_(XServerErrors::connectionLostText);
        else
            std::fprintf(stderr, "Vantorix: %s\n", XServerErrors::connectionLostText);
        std::fflush(nullptr);
        ::_exit(XServerErrors::connectionLostStatus);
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
    XSetIOErrorHandler(&XServerErrorsHandler::connectionLost);
}

void XServerErrors::onConnectionLost(ConnectionLost tell)
{
    instance().connectionLost_ = std::move(tell);
}

void XServerErrors::forgetWindow()
{
    display_ = nullptr;
    window_ = 0;
    sdlWindow_ = nullptr;
    changing_ = false;
    undecided_ = 0;
}

void XServerErrors::sizeChanged()
{
    traced_.clear();
    // The frames refused before the change was read are what it caused.
    undecided_ = 0;
    changing_ = true;
    framesSinceChange_ = 0;
}

void XServerErrors::frameShown(bool whole)
{
    if (!changing_)
        return;
    if (!whole && ++framesSinceChange_ < framesInSizeChange)
        return;
    // The refusals of the frames shown so far come in while the change still covers them.
    if (display_)
        XSync(display_, False);
    undecided_ = 0;
    changing_ = false;
}

void XServerErrors::answerAll()
{
    if (display_)
        XSync(display_, False);
}

bool XServerErrors::sizeChangeQueued()
{
    if (!display_ || !window_ || !sdlWindow_)
        return false;
    // Looked at in place: the predicate takes nothing out of the queue. A configuration at the
    // size SDL already knows (a move, the first map) changes nothing.
    struct Looked {
        unsigned long window;
        int width;
        int height;
        bool found;
    } looked{window_, 0, 0, false};
    SDL_GetWindowSize(sdlWindow_, &looked.width, &looked.height);
    XEvent event;
    XCheckIfEvent(
        display_, &event,
        [](Display*, XEvent* queued, XPointer argument) -> Bool {
            auto* l = reinterpret_cast<Looked*>(argument);
            if (queued->type == ConfigureNotify && queued->xconfigure.window == l->window &&
                (queued->xconfigure.width != l->width || queued->xconfigure.height != l->height))
                l->found = true;
            return False;
        },
        reinterpret_cast<XPointer>(&looked));
    return looked.found;
}

uint64_t XServerErrors::lostCount()
{
    if (undecided_ != 0 && !changing_ && !sizeChangeQueued()) {
        lost_ += undecided_;
        undecided_ = 0;
    }
    return lost_;
}

void XServerErrors::keysFollowThePointer()
{
    if (!display_)
        return;
    XSetInputFocus(display_, PointerRoot, RevertToPointerRoot, CurrentTime);
    XFlush(display_);
}

bool XServerErrors::holdsWindow(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return true;
    return ask([&] {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) != 0;
    });
}

bool XServerErrors::ask(const std::function<bool()>& question)
{
    asking_ = true;
    refused_ = false;
    const bool answered = question();
    asking_ = false;
    return answered && !refused_;
}

void XServerErrors::learnFrameRequests(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    display_ = info.info.x11.display;
    window_ = info.info.x11.window;
    sdlWindow_ = window;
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
