#include "app/screens/InGameMenu.h"

#include "app/game/GameStateFunctions.h"
#include "app/screens/GameSurrender.h"
#include "brask/Trace.h"
#include "ui/WindowCommandType.h"

namespace vx {

VX_DEFINE_PERSISTABLE(InGameMenu)
VX_REGISTER_PERSISTABLE(InGameMenu)

bool InGameMenu::onRestored()
{
    addChild(false, resume);
    addChild(false, surrender);
    addChild(false, exit);
    return Window::onRestored();
}

void InGameMenu::onCommand(int type, const std::string& childName)
{
    if (type == WindowCommandType::click && childName == "resume") {
        close();
    } else if (type == WindowCommandType::click && childName == "surrender") {
        setButtonsEnabled(false);
        // Without a connection no reply will come to enable them again.
        if (!sendSurrender(*this, surrenderedGameId))
            onSurrenderError(0, "no connection");
    } else if (type == WindowCommandType::click && childName == "exit") {
        exitGame();
        close();
    } else {
        Window::onCommand(type, childName);
    }
}

void InGameMenu::onSurrender()
{
    forgetGame(surrenderedGameId);
    exitGame();
    close();
}

void InGameMenu::onSurrenderError(int /*faultCode*/, const std::string& /*faultString*/)
{
    setButtonsEnabled(true);
    Trace::print("error surrendering");
}

void InGameMenu::setButtonsEnabled(bool enabled)
{
    for (const auto& button : {resume, surrender, exit}) {
        if (button)
            button->setEnabled(enabled);
    }
}

} // namespace vx
