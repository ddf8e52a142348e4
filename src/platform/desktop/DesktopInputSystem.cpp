/*
 * Makes the keyboards and mice of the desktop backend. Each new device gets the shared context,
 * which it pumps when read, and is registered with that context before the caller sees it, so
 * input can reach it from then on.
 */
#include "platform/desktop/DesktopInputSystem.h"

#include "platform/desktop/DesktopKeyboard.h"
#include "platform/desktop/DesktopMouse.h"
#include "platform/desktop/SdlContext.h"

namespace vx::platform {

DesktopInputSystem::DesktopInputSystem(std::shared_ptr<SdlContext> context)
    : context_(std::move(context))
{
}

std::shared_ptr<Keyboard> DesktopInputSystem::createKeyboard()
{
    auto keyboard = std::make_shared<DesktopKeyboard>(context_);
    context_->addKeyboard(keyboard);
    return keyboard;
}

std::shared_ptr<Mouse> DesktopInputSystem::createMouse()
{
    auto mouse = std::make_shared<DesktopMouse>(context_);
    context_->addMouse(mouse);
    return mouse;
}

} // namespace vx::platform
