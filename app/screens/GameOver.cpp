#include "app/screens/GameOver.h"

namespace vx {

VX_REGISTER_PERSISTABLE(GameOver)

bool GameOver::onRestored()
{
    for (const std::shared_ptr<Window>& part :
        {victory, defeat, std::shared_ptr<Window>(playerList), std::shared_ptr<Window>(endCause),
            std::shared_ptr<Window>(winCause)}) {
        if (part)
            addChild(false, part);
    }
    return Window::onRestored();
}

} // namespace vx
