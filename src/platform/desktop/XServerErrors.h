#pragma once

#include "platform/ProblemReporter.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct SDL_Window;
struct _XDisplay;

namespace vx::platform {

// The X server's answers that refuse a request. Xlib's own handler prints them and ends the
// program, which no refusal warrants. Installed, each is judged by what it means for the drawing:
// - A copy or put of the frame to the window refused with BadValue or BadMatch within a size
//   change (from the change until the first frame at the new size was shown, or a bounded number
//   of frames after it) is what the change causes: the frame named a region the window system's
//   buffers did not hold yet. The program goes on, and the next frame at the new size mends it.
// - The same refusal outside a size change, and any other refusal (BadAlloc, BadWindow,
//   BadDrawable ...), may have taken the window's buffers or memory the drawing needs: the drawing
//   device counts itself lost (lostCount) and is made again; ignored, a swap refused for good would
//   leave the window frozen with nothing said.
// Each is kept as a problem, for whoever can trace to take (the main window passes them on), once
// per kind until the window's size changes again: a refusal repeated every frame is not a trace
// line a frame. A lost connection to the X server ends the program with status 1, after the
// program's own words (connectionLost), not Xlib's.
class XServerErrors : public ProblemReporter {
public:
    static XServerErrors& instance();

    // Makes this the handler of every X display's errors and of a lost connection; the desktop
    // backend's start-up does, once SDL's video runs on X11.
    static void install();

    // Who tells of a lost connection to the X server (the program's trace and standard error),
    // just before the program ends; the handler may make no request of the X server. Without one,
    // a line on standard error.
    using ConnectionLost = std::function<void(const std::string& what)>;
    static void onConnectionLost(ConnectionLost tell);
    static constexpr int connectionLostStatus = 1;
    static constexpr const char* connectionLostText = "the connection to the X server was lost; the game ends";

    // Learns which extension requests carry frames to this window (they differ between X
    // servers); the main window does once it is made. Without it only the core copy and put are
    // known as such.
    void learnFrameRequests(SDL_Window* window);

    // The main window goes (with SDL's connection): nothing of it is asked any more.
    void forgetWindow();

    // The window took a new size: a size change begins, and each kind of refusal is traced once
    // more.
    void sizeChanged();
    // The device showed a frame; whole: at the window's size. The first whole frame after a size
    // change, or the last of a bounded number of frames, ends it, once the X server answered every
    // request made so far (one round trip a size change).
    void frameShown(bool whole);

    // Waits until the X server answered every request made so far on the main window's
    // connection (a round trip), so that their refusals are counted.
    void answerAll();

    // How many refusals so far left the drawing device lost; a device compares it with the
    // count it last was made at. A frame's refusal outside a size change counts here unless the
    // window's new size already waits in the queue (its change not yet begun).
    uint64_t lostCount();

    // Whether the X server still holds the window (a round trip; true where it is no X window).
    // Its refusal, when gone, is not one of the drawing's.
    bool holdsWindow(SDL_Window* window);
    // Asks the X server something (question makes the requests and waits for their answers) whose
    // refusal is the asker's answer, not one of the drawing's; whether it was answered, unrefused.
    bool ask(const std::function<bool()>& question);
    // The window that had the keyboard is gone, and with it the keys (the X server sends them
    // nowhere): they go to the window under the pointer from now on, a box shown in its place.
    void keysFollowThePointer();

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

    // Whether the window's next size waits in Xlib's queue, not yet read by SDL.
    bool sizeChangeQueued();

    std::vector<Request> frameRequests_;
    std::vector<Kind> traced_;
    uint64_t lost_ = 0;
    // A frame's refusals outside a size change, judged when the device asks (lostCount).
    uint64_t undecided_ = 0;
    // From the window's size change until its first whole frame, or framesInSizeChange frames.
    static constexpr int framesInSizeChange = 30;
    bool changing_ = false;
    int framesSinceChange_ = 0;
    // While a question is asked (ask): the refusal answers it alone.
    bool asking_ = false;
    bool refused_ = false;
    // The main window and its connection, learnt with the frame requests.
    _XDisplay* display_ = nullptr;
    unsigned long window_ = 0;
    SDL_Window* sdlWindow_ = nullptr;
    ConnectionLost connectionLost_;
};

} // namespace vx::platform
