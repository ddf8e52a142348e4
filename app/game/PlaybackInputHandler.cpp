/*
 * Holds a cursor of its own while a turn plays back and, on Escape or a right click, clears the
 * playback's playing flag and ends itself, even if no playback is present; other events are left
 * unhandled.
 */
#include "app/game/PlaybackInputHandler.h"

#include "app/game/GameFlowState.h"
#include "app/game/TurnEditing.h"
#include "brask/InputEvent.h"

namespace vx {

bool PlaybackInputHandler::activate()
{
    TurnEditing::pushCursor(cursorName, 0, 0);
    return true;
}

bool PlaybackInputHandler::handle(const InputEvent& event, std::shared_ptr<InputHandler>&, bool&, std::string&)
{
    const bool stop = (event.type == InputEvent::keyDown && event.a == escape) || event.type == InputEvent::rightDown;
    if (!stop)
        return false;
    if (const auto& playback = GameFlowState::instance()->currentPlayback)
        playback->playing = false;
    done = true;
    return true;
}

void PlaybackInputHandler::deactivate()
{
    TurnEditing::popCursor();
}

} // namespace vx
