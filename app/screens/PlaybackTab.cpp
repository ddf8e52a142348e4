/*
 * Adds the buttons that the definition supplied to the window tree, skipping absent ones, before
 * the base restore runs.
 */
#include "app/screens/PlaybackTab.h"

namespace vx {

VX_DEFINE_PERSISTABLE(PlaybackTab)
VX_REGISTER_PERSISTABLE(PlaybackTab)

bool PlaybackTab::onRestored()
{
    for (const std::shared_ptr<Window>& button : {rewind, pause, play}) {
        if (button)
            addChild(false, button);
    }
    return Window::onRestored();
}

} // namespace vx
