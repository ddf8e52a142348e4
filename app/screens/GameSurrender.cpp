#include "app/screens/GameSurrender.h"

#include "app/GameApp.h"
#include "app/MyGamesAndTournaments.h"
#include "app/PaidCalls.h"
#include "app/game/GameStateFunctions.h"
#include "brask/Trace.h"
#include "tessera/rpcs/SurrenderRpc.h"
#include "ui/Window.h"
#include "ui/WindowManager.h"
#include "tessera/MyGameRecord.h"
#include "world/services/GameContext.h"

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

// The surrender's answer, whoever sent it and whichever page is on screen by then: taken, the game
// leaves the player's list; not taken, the player is told by name, and the game on screen, if it is
// still that one, is his to surrender again everywhere alike.
void surrenderAnswered(int32_t gameId, const std::string& what, bool failed, const std::string& faultString)
{
    if (!failed) {
        forgetGame(gameId);
        return;
    }
    Trace::print("surrender of game %d not taken", gameId);
    if (GameContext::instance()->gameId == gameId)
        surrenderFailed();
    // Said whatever the game on screen is (the box is the session's): the player may have gone on
    // believing it surrendered.
    paidcalls::sayFailed(what, faultString);
}

} // namespace

bool sendSurrender(Window& window, int32_t& gameId)
{
    const std::shared_ptr<TesseraReceiver> listener = ownedPointerOf(window);
    if (!listener)
        Trace::print("window %s hears no surrender reply: it is not on screen", window.name.c_str());
    gameId = GameContext::instance()->gameId;
    if (!paidcalls::flights()) {
        Trace::print("no connection to surrender game %d", gameId);
        return false;
    }
    const auto call = std::make_shared<SurrenderRpc>(listener, gameId);
    // Run by the call itself once its listener was told: the call is alive while it runs.
    call->answered = [gameId, what = surrenderingWhat(gameId), self = call.get()](bool failed) {
        surrenderAnswered(gameId, what, failed, self->faultString);
    };
    // Held on the connection until its reply: no page of the game offers it again meanwhile.
    return paidcalls::send(call, paidcalls::surrender(gameId));
}

bool surrenderUnderWay()
{
    // Asked every frame by the buttons that follow canSurrender: nothing is looked up while
    // no call at all is out.
    const CallsInFlight* flights = paidcalls::flights();
    return flights && !flights->empty() && flights->holds(*paidcalls::surrender(GameContext::instance()->gameId).flight());
}

void forgetGame(int32_t gameId)
{
    GameApp* app = GameApp::instance();
    if (app && app->myGames)
        app->myGames->removeGame(gameId);
}

} // namespace vx
