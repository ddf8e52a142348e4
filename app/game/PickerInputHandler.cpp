/*
 * Turns left clicks and popup choices into unit selections. A click is picked against the shown
 * state with a filter, and the number of hits decides between selecting, opening a popup and
 * deselecting. The popup's answer comes back later as a unitChosen event and joins the same
 * selection path as a direct hit. Results leave through the output arguments, which the caller
 * applies to the handler stack.
 */
#include "app/game/PickerInputHandler.h"

#include "app/game/GameFlowState.h"
#include "app/game/GamePicker.h"
#include "app/game/UnitSelectedHandler.h"
#include "audio/SoundManager.h"
#include "brask/InputEvent.h"
#include "brask/Trace.h"
#include "game/NotControlPointOrResource.h"
#include "game/UnitPopupHandler.h"
#include "game/World.h"
#include "ui/WindowManager.h"
#include "world/HexState.h"
#include "world/Unit.h"
#include "world/services/GameContext.h"

#include <vector>

namespace vx {

bool PickerInputHandler::handle(const InputEvent& event, std::shared_ptr<InputHandler>& pushOut, bool& pushFlag,
                                std::string& popLabel)
{
    // Handled ahead of the edit-turn check below, so a popup choice is taken in whatever client
    // state it arrives.
    if (event.type == InputEvent::unitChosen) {
        // The popup's item number is the unit id.
        selectUnit(event.a, pushOut, pushFlag, popLabel);
        return false;
    }
    if (event.type != InputEvent::leftDown || GameFlowState::instance()->clientState != ClientState::EditTurn)
        return false;
    const HexState* shown = GameContext::instance()->currentState;
    if (!shown)
        return false;
    std::vector<int32_t> ids;
    GamePicker::pickUnit(ids, event.a, event.b, NotControlPointOrResource(*shown));
    if (ids.size() == 1) {
        selectUnit(ids.front(), pushOut, pushFlag, popLabel);
        return true;
    }
    if (ids.size() > 1) {
        pushOut = std::make_shared<UnitPopupHandler>(std::move(ids), 0, *shown, *World::instance(),
                                                     *WindowManager::instance());
        pushFlag = true;
        return true;
    }
    // A click on open ground ends the selection.
    popLabel = "base";
    // The hex serves the trace alone; the label is already set, so a miss here does not keep the
    // selection.
    HexCoord hex;
    if (GamePicker::pickHex(event.a, event.b, hex))
        Trace::print("hex: (%d, %d)", hex.x, hex.y);
    return false;
}

void PickerInputHandler::selectUnit(int32_t unitId, std::shared_ptr<InputHandler>& pushOut, bool& pushFlag,
                                    std::string& popLabel)
{
    const HexState* shown = GameContext::instance()->currentState;
    std::shared_ptr<Unit> unit;
    // The unit may have left the state between the popup and the choice. Returning before any
    // output is written leaves the current selection as it is.
    if (!shown || !shown->findUnit(unitId, unit) || !unit)
        return;
    const bool own = unit->playerId == GameFlowState::localPlayerId();
    SoundManager::instance()->play(selectSound, SoundCategory::Unscaled, 1.0f, false);
    pushOut = std::make_shared<UnitSelectedHandler>(own, unit);
    pushFlag = true;
    // Set along with the push, so a new selection replaces the earlier one and does not pile up on
    // it.
    popLabel = "base";
}

} // namespace vx
