#include "app/GameApp.h"

#include "app/game/GameFlowState.h"
#include "app/screens/GameUi3.h"
#include "brask/Trace.h"
#include "brask/ui/MenuStack.h"
#include "tessera/TesseraConductor.h"
#include "tessera/rpcs/SubmitOrdersRpc.h"
#include "tessera/rpcs/UnsubscribeFromGameRpc.h"
#include "world/services/GameContext.h"

namespace vx {

namespace {
GameApp* theGameApp = nullptr;
}

GameApp::GameApp(std::shared_ptr<TesseraConductor> conductor_) : conductor(std::move(conductor_))
{
    theGameApp = this;
}

GameApp::~GameApp()
{
    if (theGameApp == this)
        theGameApp = nullptr;
}

GameApp* GameApp::instance()
{
    return theGameApp;
}

bool GameApp::addInputHandlers()
{
    return true;
}

std::shared_ptr<TesseraReceiver> GameApp::receiver()
{
    return weak_from_this().lock();
}

void GameApp::submitOrders(const std::string& orders)
{
    const GameContext& game = *GameContext::instance();
    auto call = std::make_shared<SubmitOrdersRpc>(receiver(), game.gameId, game.turnNumber, orders);
    if (const auto& root = GameFlowState::instance()->rootScreen; root && root->orderMenu) {
        root->orderMenu->submitted = true;
        if (root->orderMenu->submit)
            root->orderMenu->submit->setEnabled(false);
    }
    if (conductor)
        conductor->send(call, false);
}

void GameApp::leaveGame()
{
    GameContext& game = *GameContext::instance();
    Trace::printChannels(TraceChannel::GameFlow, "leaving game %d", game.gameId);
    GameFlowState::instance()->clientState = ClientState::Menu;
    if (conductor)
        conductor->send(std::make_shared<UnsubscribeFromGameRpc>(receiver(), game.gameId), false);
    MenuStack::instance()->requestPop();
    game.gameId = 0;
}

} // namespace vx
