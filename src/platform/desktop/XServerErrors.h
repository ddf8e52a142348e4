#pragma once

#include "platform/ProblemReporter.h"

namespace vx::platform {

// The X server's answers that refuse a request. Xlib's own handler prints them and ends the
// program, which no refusal warrants: the requests refused (a copy to a window in the middle of a
// size change, a window gone) leave the program able to go on. Installed, each is kept as a
// problem, for whoever can trace to take (the main window passes them on), and the program goes
// on. A lost connection to the X server still ends it, as Xlib's other handler does.
class XServerErrors : public ProblemReporter {
public:
    static XServerErrors& instance();

    // Makes this the handler of every X display's errors; the desktop backend's start-up does,
    // once SDL's video runs on X11.
    static void install();

private:
    XServerErrors() = default;
    friend class XServerErrorsHandler;
};

} // namespace vx::platform
