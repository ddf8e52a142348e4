/*
 * Makes a temporary Picker for each request, so a pick uses the camera and state current at that
 * moment and carries nothing over to the next.
 */
#include "app/game/GamePicker.h"

#include "brask/Camera.h"
#include "game/Picker.h"
#include "game/World.h"
#include "ui/ScreenRect.h"
#include "world/services/GameContext.h"

namespace vx {

bool GamePicker::pickHex(int32_t x, int32_t y, HexCoord& out)
{
    const HexState* state = GameContext::instance()->currentState;
    // On this return out keeps its old value.
    if (!currentCamera || !state)
        return false;
    return Picker(*World::instance(), *currentCamera, *state, ScreenRect::instance()->rect()).pickHex(x, y, out);
}

bool GamePicker::pickUnit(std::vector<int32_t>& out, int32_t x, int32_t y, const PickPredicate& predicate)
{
    // Emptied before the checks, so that a failed pick leaves no old ids.
    out.clear();
    const HexState* state = GameContext::instance()->currentState;
    if (!currentCamera || !state)
        return false;
    return Picker(*World::instance(), *currentCamera, *state, ScreenRect::instance()->rect())
        .pickUnit(out, x, y, predicate);
}

} // namespace vx
