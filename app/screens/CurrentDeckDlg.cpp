#include "app/screens/CurrentDeckDlg.h"

#include "app/game/GameFlowState.h"
#include "app/game/GameStateFunctions.h"
#include "brask/Trace.h"
#include "brask/ui/MessageDialog.h"
#include "brask/ui/ShowMessageDialog.h"
#include "brask/ui/WindowCommandType.h"
#include "brask/ui/WindowManager.h"
#include "world/SetDeckOrder.h"
#include "tessera/TesseraConductor.h"
#include "tessera/rpcs/GetPlayerInventoryRpc.h"
#include "world/services/ClientSession.h"
#include "world/services/GameContext.h"

#include <algorithm>

namespace vx {

VX_REGISTER_PERSISTABLE(CurrentDeckDlg)

namespace {

const char* const emptyDeckQuestion = "Are you sure you want to submit an empty deck?";

} // namespace

bool CurrentDeckDlg::onRestored()
{
    if (cardPanel)
        addChild(false, cardPanel);
    return MenuBase::onRestored();
}

void CurrentDeckDlg::onCommand(int type, const std::string& childName)
{
    if (type == WindowCommandType::click && childName == "submit") {
        submitPressed();
        submitDeck();
        return;
    }
    Window::onCommand(type, childName);
}

std::vector<std::string> CurrentDeckDlg::deckSlots() const
{
    if (!cardPanel)
        return {};
    // One entry per slot of the deck, "" where the slot is empty.
    std::vector<std::string> slots = cardPanel->getCardNames();
    if (slots.size() < static_cast<size_t>(std::max(cardPanel->slotCount, 0)))
        slots.resize(static_cast<size_t>(cardPanel->slotCount));
    return slots;
}

void CurrentDeckDlg::submitDeck()
{
    const std::vector<std::string> slots = deckSlots();
    if (std::any_of(slots.begin(), slots.end(), [](const std::string& code) { return !code.empty(); })) {
        sendDeckOrder();
        return;
    }
    std::shared_ptr<MessageDialog> question = showMessageDialog(messagekind::okCancel, emptyDeckQuestion, true, false);
    if (!question)
        return;
    question->okSignal.connect(this, &CurrentDeckDlg::sendDeckOrder);
    WindowManager::instance()->addWindow(false, question);
}

void CurrentDeckDlg::sendDeckOrder()
{
    GameFlowState& flow = *GameFlowState::instance();
    flow.pendingOrders.clear();
    auto order = std::make_shared<SetDeckOrder>();
    order->deck = deckSlots();
    flow.pendingOrders.push_back(order);
    submitTurn();
}

void CurrentDeckDlg::onTurnProcessingStarted()
{
    popRequested = true;
}

bool CurrentDeckDlg::requestInventory(TesseraConductor& conductor)
{
    const int playerId = static_cast<int>(ClientSession::instance()->playerId);
    auto call = std::make_shared<GetPlayerInventoryRpc>(
        TesseraReceiver::weak_from_this().lock(), playerId, GameContext::instance()->gameId);
    return conductor.send(call, false);
}

} // namespace vx
