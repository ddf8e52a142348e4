#include "app/game/Surrender.h"

#include "app/ConnectionUp.h"
#include "app/GameApp.h"
#include "app/MyGamesAndTournaments.h"
#include "app/PaidCalls.h"
#include "app/game/GameFlowState.h"
#include "app/game/GameStateFunctions.h"
#include "app/game/UndoStack.h"
#include "brask/InputHandlerStack.h"
#include "brask/Trace.h"
#include "tessera/FaultResponse.h"
#include "tessera/MyGameRecord.h"
#include "tessera/rpcs/SurrenderRpc.h"
#include "ui/Window.h"
#include "ui/WindowManager.h"
#include "world/services/GameContext.h"

#include <optional>

namespace vx {

namespace {

// The owning pointer of the window, from its parent's children or the window manager's windows;
// empty when it hangs nowhere.
std::shared_ptr<Window> ownedPointerOf(Window& window)
{
    const Window* holder = window.getParent() ? window.getParent() : WindowManager::instance()->root().get();
    if (holder) {
        for (const auto& child : holder->getChildren()) {
            if (child.get() == &window)
                return child;
        }
    }
    return nullptr;
}

// "Surrendering Duel at dawn", by the name the player's list of games gives it.
std::string surrenderingWhat(int32_t gameId)
{
    const GameApp* app = GameApp::instance();
    if (app && app->myGames) {
        for (const MyGameRecord& game : app->myGames->games)
            if (game.gameId == gameId && !game.gameName.empty())
                return "Surrendering " + game.gameName;
    }
    return "Surrendering game " + std::to_string(gameId);
}

} // namespace

Surrender::Surrender(Window& replyListener, int32_t& sentGameId)
    : replyListener_(&replyListener)
    , sentGameId_(&sentGameId)
{
}

Surrender::Surrender(WithTheTurn)
{
}

bool Surrender::can() const
{
    return replyListener_ ? canSurrender() : canSurrenderWithTheTurn();
}

bool Surrender::underWay()
{
    // Asked every frame by the buttons that follow canSurrender: nothing is looked up while
    // no call at all is out.
    const CallsInFlight* flights = paidcalls::flights();
    return flights && !flights->empty() &&
        flights->holds(*paidcalls::surrender(GameContext::instance()->gameId).flight());
}

void Surrender::sayRefused() const
{
    const GameContext& context = *GameContext::instance();
    if (!replyListener_ || context.localGame || context.gameId == 0 || connectionUp() ||
        GameFlowState::instance()->surrenderPending || underWay())
        return;
    paidcalls::sayNotTaken(surrenderingWhat(context.gameId), LocalFault::unableToConnect, LocalFault::notConnectedText);
}

ActOutcome Surrender::act()
{
    if (!replyListener_) {
        mark();
        return ActOutcome::done;
    }
    return send(*replyListener_, *sentGameId_);
}

ActOutcome Surrender::send(Window& window, int32_t& gameId)
{
    const std::shared_ptr<TesseraReceiver> listener = ownedPointerOf(window);
    if (!listener)
        Trace::print("window %s hears no surrender reply: it is not on screen", window.name.c_str());
    gameId = GameContext::instance()->gameId;
    const std::string what = surrenderingWhat(gameId);
    if (!paidcalls::flights()) {
        Trace::print("no connection to surrender game %d", gameId);
        paidcalls::sayNotTaken(what, LocalFault::unableToConnect, LocalFault::notConnectedText);
        return ActOutcome::refused;
    }
    const auto call = std::make_shared<SurrenderRpc>(listener, gameId);
    // Whether the answer came, and how, while the call was being sent: a connection that is down
    // answers it at once.
    const auto failedAtOnce = std::make_shared<std::optional<bool>>();
    // Run by the call itself once its listener was told: the call is alive while it runs.
    call->answered = [gameId, what, self = call.get(), failedAtOnce](bool failed) {
        *failedAtOnce = failed;
        answered(gameId, what, failed, self->faultCode, self->faultString);
    };
    // Held on the connection until its reply: no page of the game offers it again meanwhile.
    if (!paidcalls::send(call, paidcalls::surrender(gameId)))
        return ActOutcome::refused;
    if (!failedAtOnce->has_value())
        return ActOutcome::awaiting;
    return **failedAtOnce ? ActOutcome::refused : ActOutcome::done;
}

void Surrender::answered(int32_t gameId, const std::string& what, bool failed, int faultCode, const std::string& faultString)
{
    if (!failed) {
        GameApp* app = GameApp::instance();
        if (app && app->myGames)
            app->myGames->removeGame(gameId);
        if (GameContext::instance()->gameId == gameId && !GameFlowState::instance()->surrenderPending)
            mark();
        return;
    }
    Trace::print("surrender of game %d not taken[%d]: %s", gameId, faultCode, faultString.c_str());
    // Said whatever the game on screen is (the box is the session's): the player may have gone on
    // in another game meanwhile. A lost answer is no refusal: the server is asked, and Surrender
    // stays off until it has said.
    paidcalls::sayNotTaken(what, faultCode, faultString);
}

void Surrender::mark()
{
    GameFlowState& state = *GameFlowState::instance();
    state.surrenderPending = true;
    // A card or a unit being placed is given back: it would go nowhere.
    UndoStack::endEditsInProgress();
    // A unit selected for orders, its path being entered, lets go now, its prompts with it, before
    // the banner says the game is surrendered: nothing that can no longer matter stays offered.
    InputHandlerStack& input = *InputHandlerStack::instance();
    input.popToLabel("base");
    input.processPending();
    state.surrendered();
}

} // namespace vx
