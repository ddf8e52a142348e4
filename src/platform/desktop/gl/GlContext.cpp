/*
 * Deletes the owned context on destruction, and switches contexts only when another one is
 * current.
 */
#include "platform/desktop/gl/GlContext.h"

namespace vx::platform {

GlContext::~GlContext()
{
    if (context_)
        SDL_GL_DeleteContext(context_);
}

void GlContext::makeCurrent() const
{
    if (SDL_GL_GetCurrentContext() != context_)
        SDL_GL_MakeCurrent(window_, context_);
}

} // namespace vx::platform
