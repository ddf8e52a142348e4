#include "platform/desktop/SdlMessageBox.h"

#include "platform/desktop/ModalStopSignals.h"
#include "platform/desktop/SdlContext.h"
#include "platform/desktop/XServerErrors.h"

#include <SDL.h>

#include <cstdio>

namespace vx::platform {

SdlMessageBox::SdlMessageBox(std::shared_ptr<SdlContext> context)
    : context_(std::move(context))
{
}

SDL_Window* SdlMessageBox::parent() const
{
    // A box over a window that is gone would be placed by the dead window's answers, off any
    // screen, and wait there for a click nobody can give: it stands alone, centred on the screen.
    SDL_Window* window = context_->window();
    if (!window || XServerErrors::instance().holdsWindow(window))
        return window;
    XServerErrors::instance().keysFollowThePointer();
    return nullptr;
}

void SdlMessageBox::show(const std::string& text, const std::string& caption)
{
    const ModalStopSignals stopEndsTheProgram;
    // The program ends at the player's word: what the box would say was said where it happened
    // (a start-up failure's line), and is not written a second time.
    if (ModalStopSignals::stopAlreadyAsked())
        return;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(), parent()) == 0)
        return;
    // No box can be shown (no display): its text goes where a terminal's user reads it.
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
}

bool SdlMessageBox::askRetryCancel(const std::string& text, const std::string& caption)
{
    constexpr int retry = 1;
    constexpr int cancel = 0;
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, cancel, "Cancel"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, retry, "Retry"},
    };
    const SDL_MessageBoxData data{SDL_MESSAGEBOX_WARNING, nullptr, caption.c_str(), text.c_str(),
        static_cast<int>(SDL_arraysize(buttons)), buttons, nullptr};
    int pressed = cancel;
    const ModalStopSignals stopEndsTheProgram;
    if (ModalStopSignals::stopAlreadyAsked())
        return false;
    if (SDL_ShowMessageBox(&data, &pressed) == 0)
        return pressed == retry;
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
    return false;
}

} // namespace vx::platform
