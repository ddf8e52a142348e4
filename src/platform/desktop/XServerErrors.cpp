#include "platform/desktop/XServerErrors.h"

#include <X11/Xlib.h>

#include <string>

namespace vx::platform {

// Xlib calls a plain function: this one hands the error to the singleton.
class XServerErrorsHandler {
public:
    static int handle(Display* display, XErrorEvent* error)
    {
        char text[160] = {};
        XGetErrorText(display, error->error_code, text, sizeof text);
        XServerErrors::instance().report("the X server refused a request (" + std::string(text) + "; request " +
                                         std::to_string(error->request_code) + "." +
                                         std::to_string(error->minor_code) + "); going on");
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

} // namespace vx::platform
