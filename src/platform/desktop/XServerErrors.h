#pragma once

#include "platform/ProblemReporter.h"

#include <cstdint>
#include <vector>

struct SDL_Window;

namespace vx::platform {

// The X server's answers that refuse a request. Xlib's own handler prints them and ends the
// program, which no refusal warrants. Installed, each is judged by what it means for the drawing:
// - A copy or put of the frame to the window refused with BadValue or BadMatch is what a size
//   change causes (the frame names a region the window system's buffers do not hold yet): the
//   program goes on, and the next frame at the new size mends it.
// - Any other refusal (BadAlloc, BadWindow, BadDrawable ...) may have taken the window's buffers
//   or memory the drawing needs: the drawing device counts itself lost (lostCount) and is made
//   again; ignored, the window would stay frozen or black with nothing said.
// Each is kept as a problem, for whoever can trace to take (the main window passes them on), once
// per kind until the window's size changes again: a refusal repeated every frame is not a trace
// line a frame. A lost connection to the X server still ends the program, as Xlib's other
// handler does.
class XServerErrors : public ProblemReporter {
public:
    static XServerErrors& instance();

    // Makes this the handler of every X display's errors; the desktop backend's start-up does,
    // once SDL's video runs on X11.
    static void install();

    // Learns which extension requests carry frames to this window (they differ between X
    // servers); the main window does once it is made. Without it only the core copy and put are
    // known as such.
    void learnFrameRequests(SDL_Window* window);

    // The window took a new size: each kind of refusal is traced once more.
    void sizeChanged() { traced_.clear(); }

    // How many refusals so far left the drawing device lost; a device compares it with the
    // count it last was made at.
    uint64_t lostCount() const { return lost_; }

private:
    XServerErrors() = default;
    friend class XServerErrorsHandler;

    // A request as the X server names it, and how it was refused.
    struct Kind {
        int error = 0;
        int request = 0;
        int minor = 0;
        bool operator==(const Kind&) const = default;
    };
    struct Request {
        int major = 0;
        int minor = 0;
        bool operator==(const Request&) const = default;
    };
    // Whether the refusal is one a size change causes.
    bool causedBySizeChange(const Kind& kind) const;
    // Whether the refusal is to be traced (the first of its kind since the last size change).
    bool firstOfItsKind(const Kind& kind);

    std::vector<Request> frameRequests_;
    std::vector<Kind> traced_;
    uint64_t lost_ = 0;
};

} // namespace vx::platform
