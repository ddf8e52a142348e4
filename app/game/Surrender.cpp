#include "app/game/Surrender.h"

#include "app/GameApp.h"
#include "app/game/GameFlowState.h"
#include "app/game/GameStateFunctions.h"
#include "app/game/UndoStack.h"
#include "app/screens/GameSurrender.h"
#include "app/screens/GameUi3.h"
#include "brask/InputHandlerStack.h"

namespace vx {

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
    return canSurrender();
}

bool Surrender::act()
{
    // Marked even when no connection takes the call: the next submission carries it then.
    if (replyListener_)
        sendSurrender(*replyListener_, *sentGameId_);
    GameFlowState& state = *GameFlowState::instance();
    state.surrenderPending = true;
    // A card or a unit being placed is given back: it would go nowhere.
    UndoStack::endEditsInProgress();
    // A unit selected for orders, its path being entered, lets go now, its prompts with it, before
    // the banner says the game is surrendered: nothing that can no longer matter stays offered.
    InputHandlerStack& input = *InputHandlerStack::instance();
    input.popToLabel("base");
    input.processPending();
    if (const std::shared_ptr<GameUi3>& ui = state.rootScreen) {
        if (ui->purchaseMenu)
            ui->purchaseMenu->setShown(false, false);
        if (ui->orderMenu)
            ui->orderMenu->followTheRules();
    }
    if (GameApp* app = GameApp::instance())
        app->onSurrendered();
    return true;
}

} // namespace vx
