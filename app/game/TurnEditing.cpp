#include "app/game/TurnEditing.h"

#include "app/game/GameFlowState.h"
#include "app/screens/GameUi3.h"
#include "game/HexTerrain.h"
#include "game/World.h"
#include "ui/Cursor2D.h"
#include "ui/WindowManager.h"
#include "world/HexMap.h"
#include "world/HexState.h"
#include "world/KillRecord.h"
#include "world/MovementMode.h"
#include "world/TurnContext.h"
#include "world/Unit.h"

#include <vector>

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

HexTerrain* TurnEditing::terrain()
{
    return dynamic_cast<HexTerrain*>(World::instance()->terrain.get());
}

void TurnEditing::pushCursor(const std::string& name, int32_t hotSpotX, int32_t hotSpotY)
{
    Cursor2D cursor;
    // A missing image is traced by the load.
    cursor.load(name, hotSpotX, hotSpotY);
    WindowManager::instance()->pushCursor(cursor);
}

void TurnEditing::popCursor()
{
    WindowManager::instance()->popCursor();
}

void TurnEditing::beginInput(const std::string& cursor, int32_t hotSpotX, int32_t hotSpotY, const std::string& prompt)
{
    pushCursor(cursor, hotSpotX, hotSpotY);
    if (const std::shared_ptr<GameUi3>& screen = GameFlowState::instance()->rootScreen)
        screen->pushPrompt(prompt);
}

void TurnEditing::endInput()
{
    popCursor();
    if (const std::shared_ptr<GameUi3>& screen = GameFlowState::instance()->rootScreen)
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
