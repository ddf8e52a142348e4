#include "platform/desktop/SdlMessageBox.h"

#include "platform/desktop/SdlContext.h"

#include <SDL.h>

#include <cstdio>

namespace vx::platform {

SdlMessageBox::SdlMessageBox(std::shared_ptr<SdlContext> context)
    : context_(std::move(context))
{
}

void SdlMessageBox::show(const std::string& text, const std::string& caption)
{
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(), context_->window()) == 0)
        return;
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
}

} // namespace vx::platform
