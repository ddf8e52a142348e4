/*
 * Passes the address to SDL's URL call, whose zero for success becomes true for the caller.
 */
#include "platform/desktop/SdlUrlOpener.h"

#include "platform/desktop/SdlContext.h"

#include <SDL.h>

namespace vx::platform {

SdlUrlOpener::SdlUrlOpener(std::shared_ptr<SdlContext> context) : context_(std::move(context))
{
}

bool SdlUrlOpener::open(const std::string& url)
{
    return SDL_OpenURL(url.c_str()) == 0;
}

} // namespace vx::platform
