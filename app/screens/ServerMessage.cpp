#include "app/screens/ServerMessage.h"

#include "brask/Trace.h"
#include "brask/io/PersistableFactory.h"
#include "ui/WindowManager.h"

namespace vx {

VX_DEFINE_PERSISTABLE(ServerMessage)
VX_REGISTER_PERSISTABLE(ServerMessage)

namespace {

// Frame times are floats: a sum that should land on the display time may fall short of it by
// rounding, and the window would stay a frame longer than asked.
constexpr double roundingSlack = 1e-6;

} // namespace

std::shared_ptr<ServerMessage> ServerMessage::open(const std::string& text, float seconds)
{
    std::shared_ptr<ServerMessage> window;
    if (!PersistableFactory::instance()->restore("ui/main/serverMessage", window) || !window) {
        Trace::print("server message window ui/main/serverMessage cannot be restored");
        return nullptr;
    }
    window->timeLeft = seconds;
    window->setText(text);
    window->setShown(true, false);
    // The server speaks to the session, whatever game is on screen.
    WindowManager::instance()->addWindow(false, window, WindowScope::session());
    return window;
}

void ServerMessage::setText(const std::string& text)
{
    if (message)
        message->setText(text);
    else
        Trace::print("server message %s has no \"message\" control", name.c_str());
}

bool ServerMessage::update(float seconds, const platform::Rect& parentRect)
{
    timeLeft -= seconds;
    // Once: closing again would restart a closing animation every frame.
    if (timeLeft <= roundingSlack && !closing_) {
        closing_ = true;
        close();
    }
    return Window::update(seconds, parentRect);
}

bool ServerMessage::onRestored()
{
    if (message)
        addChild(false, message);
    else
        Trace::print("server message %s has no \"message\" control", name.c_str());
    return Window::onRestored();
}

} // namespace vx
