#include "app/screens/GameSurrender.h"

#include "app/GameApp.h"
#include "app/MyGamesAndTournaments.h"
#include "app/PaidCalls.h"
#include "brask/Trace.h"
#include "tessera/rpcs/SurrenderRpc.h"
#include "ui/Window.h"
#include "ui/WindowManager.h"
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
    // Held on the connection until its reply: no page of the game offers it again meanwhile.
    return paidcalls::send(std::make_shared<SurrenderRpc>(listener, gameId), paidcalls::surrender(gameId));
}

bool surrenderUnderWay()
{
    return paidcalls::underWay(paidcalls::surrender(GameContext::instance()->gameId));
}

void forgetGame(int32_t gameId)
{
    GameApp* app = GameApp::instance();
    if (app && app->myGames)
        app->myGames->removeGame(gameId);
}

} // namespace vx
