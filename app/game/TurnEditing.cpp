#include "app/game/TurnEditing.h"

#include "app/game/GameFlowState.h"
#include "app/screens/GameUi3.h"
#include "brask/Camera.h"
#include "brask/Trace.h"
#include "brask/game/HexTerrain.h"
#include "brask/game/Picker.h"
#include "brask/game/World.h"
#include "brask/ui/Cursor2D.h"
#include "brask/ui/ScreenRect.h"
#include "brask/ui/WindowManager.h"
#include "world/HexMap.h"
#include "world/HexState.h"
#include "world/KillRecord.h"
#include "world/MovementMode.h"
#include "world/TurnContext.h"
#include "world/Unit.h"
#include "world/services/ClientSession.h"
#include "world/services/GameContext.h"

namespace vx {

namespace {

// Runs the rule with a turn context on the state and the current map; false without a map.
template <class Rule>
bool withTurnContext(HexState& state, Rule rule)
{
    const std::shared_ptr<HexMap> map = currentMap();
    if (!map)
        return false;
    // Editing draws no random numbers and kills nothing; the context only lends the rules the
    // state's units, sight blockers, players and teams.
    uint32_t seed = state.random;
    std::vector<HexCoord> blockers = state.getLosBlockers();
    std::vector<KillRecord> kills;
    const TurnContext context{0, seed, state.units, blockers, state.players, state.getTeams(), *map, kills, nullptr};
    return rule(context);
}

} // namespace

std::shared_ptr<GameUi3> TurnEditing::ui()
{
    return GameFlowState::instance()->gameUi.lock();
}

HexState* TurnEditing::currentState()
{
    return GameContext::instance()->currentState;
}

HexState* TurnEditing::editState()
{
    return GameContext::instance()->editState.get();
}

uint32_t TurnEditing::localPlayerId()
{
    return ClientSession::instance()->viewedPlayerId;
}

Player* TurnEditing::localPlayer()
{
    HexState* state = editState();
    return state ? state->findPlayer(localPlayerId()) : nullptr;
}

HexTerrain* TurnEditing::terrain()
{
    return dynamic_cast<HexTerrain*>(World::instance()->terrain.get());
}

bool TurnEditing::pickHex(int32_t x, int32_t y, HexCoord& out)
{
    const HexState* state = currentState();
    if (!state || !currentCamera)
        return false;
    return Picker(*World::instance(), *currentCamera, *state, ScreenRect::instance()->rect()).pickHex(x, y, out);
}

bool TurnEditing::pickUnit(std::vector<int32_t>& out, int32_t x, int32_t y, const PickPredicate& predicate)
{
    out.clear();
    const HexState* state = currentState();
    if (!state || !currentCamera)
        return false;
    return Picker(*World::instance(), *currentCamera, *state, ScreenRect::instance()->rect())
        .pickUnit(out, x, y, predicate);
}

void TurnEditing::pushCursor(const std::string& name, int32_t hotSpotX, int32_t hotSpotY)
{
    Cursor2D cursor;
    if (!cursor.load(name, hotSpotX, hotSpotY))
        Trace::print("unable to load cursor %s", name.c_str());
    WindowManager::instance()->pushCursor(cursor);
}

void TurnEditing::popCursor()
{
    WindowManager::instance()->popCursor();
}

void TurnEditing::beginInput(const std::string& cursor, int32_t hotSpotX, int32_t hotSpotY, const std::string& prompt)
{
    pushCursor(cursor, hotSpotX, hotSpotY);
    if (const std::shared_ptr<GameUi3> screen = ui())
        screen->pushPrompt(prompt);
}

void TurnEditing::endInput()
{
    popCursor();
    if (const std::shared_ptr<GameUi3> screen = ui())
        screen->popPrompt();
}

bool TurnEditing::setOrders(HexState& state, Unit& unit, const UnitOrders& orders)
{
    return withTurnContext(state, [&](const TurnContext& context) {
        // The unit's own setOrders gives a priority target without its path; a path entered before
        // or after the target would then survive an undo that should take it back. The path goes
        // first, as the turn applies such orders.
        if (orders.movement != MovementMode::PathTarget)
            return unit.setOrders(orders, context);
        const bool pathTaken = unit.setPath(orders.path, context.map);
        unit.setPriorityTarget(orders.target, state.units);
        return pathTaken;
    });
}

bool TurnEditing::pursue(HexState& state, Unit& unit, int32_t targetId)
{
    return withTurnContext(state,
                           [&](const TurnContext& context) { return unit.pursue(state.units, targetId, context); });
}

} // namespace vx
