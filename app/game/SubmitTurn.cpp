#include "app/game/SubmitTurn.h"

#include "app/GameApp.h"
#include "app/game/GameFlowState.h"
#include "app/game/GameWindows.h"
#include "app/game/GameStateFunctions.h"
#include "brask/InputHandlerStack.h"
#include "brask/Trace.h"
#include "brask/io/DocumentText.h"
#include "tessera/rpcs/SubmitOrdersRpc.h"
#include "ui/MessageDialog.h"
#include "ui/ShowMessageDialog.h"
#include "ui/WindowManager.h"
#include "world/HexState.h"
#include "world/NullOrder.h"
#include "world/Orders.h"
#include "world/SurrenderOrder.h"
#include "world/Unit.h"
#include "world/UnitOrder.h"
#include "world/services/GameContext.h"

#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace vx {

namespace {

struct BlockedPath {
    const Unit* mover = nullptr;
    const Unit* blocker = nullptr;
};

// A unit of the player's own that stays where it stands lets nobody through: a unit whose path
// runs over its hex waits there all turn. The path editor routes around such units, but one can
// come to stand there afterwards (bought, placed by a card, its own path cleared or undone).
std::vector<BlockedPath> blockedPaths(const HexState& edit, uint32_t me)
{
    std::vector<BlockedPath> found;
    const std::set<std::pair<int32_t, int32_t>>& kept = GameFlowState::instance()->keptBlockings;
    for (const auto& mover : edit.units) {
        if (!mover || mover->playerId != me || mover->path.empty())
            continue;
        const Unit* blocker = nullptr;
        for (const HexCoord& hex : mover->path) {
            for (const auto& other : edit.units)
                if (other && other != mover && other->playerId == me && other->blocking && other->path.empty() &&
                    other->position == hex)
                    blocker = other.get();
            if (blocker)
                break;
        }
        if (blocker && !kept.contains({mover->id, blocker->id}))
            found.push_back({mover.get(), blocker});
    }
    return found;
}

std::vector<BlockedPath> blockedPathsOfTheTurn()
{
    const HexState* edit = GameContext::instance()->editState.get();
    return edit ? blockedPaths(*edit, GameFlowState::localPlayerId()) : std::vector<BlockedPath>();
}

} // namespace

bool SubmitTurn::can() const
{
    return canSubmit();
}

ActOutcome SubmitTurn::act()
{
    const std::vector<BlockedPath> blocked =
        GameFlowState::instance()->surrenderPending ? std::vector<BlockedPath>() : blockedPathsOfTheTurn();
    std::shared_ptr<MessageDialog> question;
    if (!blocked.empty()) {
        std::string text;
        for (const BlockedPath& path : blocked)
            text += "Your " + path.mover->displayName() + " will wait all turn behind your " +
                    path.blocker->displayName() + ", which stays where it is.\n";
        text += "\nOK submits the turn as it is; Cancel goes back to change the orders.";
        question = makeMessageDialog(messagekind::okCancel, text, true);
    }
    if (!question)
        return sendOrders();
    // Kept as they are now: the units may be gone or moved by the time the answer comes.
    std::vector<std::pair<int32_t, int32_t>> asked;
    for (const BlockedPath& path : blocked)
        asked.emplace_back(path.mover->id, path.blocker->id);
    question->okSignal.connect(GameWindows::instance()->answer(GameWindows::Until::turnEnds, [asked] {
        GameFlowState::instance()->keptBlockings.insert(asked.begin(), asked.end());
        // The turn may have been submitted, surrendered or ended meanwhile; a blocking that came
        // about since is asked about in its turn.
        // What came of it is said by the submission's own answer, or traced by the rule.
        std::ignore = SubmitTurn().run();
    }));
    WindowManager::instance()->addWindow(false, question, GameWindows::thisTurn());
    // The player's answer decides.
    return ActOutcome::awaiting;
}

ActOutcome SubmitTurn::sendOrders()
{
    Trace::print("submitting turn");
    // What is being edited ends before the orders are read from the turn.
    InputHandlerStack::instance()->popToLabel("base");
    GameFlowState& state = *GameFlowState::instance();

    Orders orders;
    if (state.surrenderPending) {
        orders.orders.push_back(std::make_shared<SurrenderOrder>());
    } else {
        orders.orders = state.pendingOrders;
        for (std::shared_ptr<UnitOrder>& order : collectUnitOrders())
            orders.orders.push_back(std::move(order));
        if (orders.orders.empty())
            orders.orders.push_back(std::make_shared<NullOrder>());
    }
    GameApp* app = GameApp::instance();
    if (!app)
        return ActOutcome::refused;
    const GameContext& context = *GameContext::instance();
    const auto call = std::make_shared<SubmitOrdersRpc>(SubmitOrdersRpc::Key(), app->receiver(), context.gameId,
        context.turnNumber, DocumentText::write(orders));
    // Sent, the answer says the rest (an offline game's at once); refused, the turn is the player's
    // to submit again.
    return app->submitOrders(call) ? ActOutcome::awaiting : ActOutcome::refused;
}

} // namespace vx
