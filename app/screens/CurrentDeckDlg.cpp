#include "app/screens/CurrentDeckDlg.h"

#include "brask/Trace.h"
#include "tessera/TesseraConductor.h"
#include "tessera/rpcs/GetPlayerInventoryRpc.h"
#include "world/services/ClientSession.h"
#include "world/services/GameContext.h"

namespace vx {

VX_REGISTER_PERSISTABLE(CurrentDeckDlg)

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
