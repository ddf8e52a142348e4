#include "app/screens/GameSurrender.h"

#include "app/GameApp.h"
#include "app/MyGamesAndTournaments.h"
#include "brask/Trace.h"
#include "tessera/TesseraConductor.h"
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
    GameApp* app = GameApp::instance();
    if (!app || !app->conductor) {
        Trace::print("no connection to surrender game %d", gameId);
        return false;
    }
    return app->conductor->send(std::make_shared<SurrenderRpc>(listener, gameId), false);
}

void forgetGame(int32_t gameId)
{
    GameApp* app = GameApp::instance();
    if (app && app->myGames)
        app->myGames->removeGame(gameId);
}

} // namespace vx
