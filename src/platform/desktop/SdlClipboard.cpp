/*
 * Moves text to and from the system clipboard through SDL.
 */
#include "platform/desktop/SdlClipboard.h"

#include "platform/desktop/SdlContext.h"

#include <SDL.h>

namespace vx::platform {

SdlClipboard::SdlClipboard(std::shared_ptr<SdlContext> context)
    : context_(std::move(context))
{
}

bool SdlClipboard::setText(const std::string& text)
{
    return SDL_SetClipboardText(text.c_str()) == 0;
}

std::optional<std::string> SdlClipboard::text()
{
    char* text = SDL_GetClipboardText();
    if (!text)
        return std::nullopt;
    // SDL allocated this string for the caller, so it is copied first and then released with SDL's
    // own free function.
    std::string result(text);
    SDL_free(text);
    return result;
}

} // namespace vx::platform
