/*
 * Sends a match request as one struct of flags plus the coop list, and reports the reply to the
 * listener. The same fields also decide the call's kind, so what is sent and what it is held under
 * agree.
 */
#include "tessera/rpcs/BattleMatchReqRpc.h"

#include "tessera/SharedFlights.h"
#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

BattleMatchReqRpc::BattleMatchReqRpc(std::shared_ptr<TesseraReceiver> listenerToTell, bool payToPlay,
    bool random2v2sealed, bool sealed1v1, bool constructed1v1, bool ffa4, const std::vector<int>& coop)
    : Rpc(std::move(listenerToTell)), payToPlay(payToPlay), random2v2sealed(random2v2sealed), sealed1v1(sealed1v1),
      constructed1v1(constructed1v1), ffa4(ffa4), coop(coop)
{
}

void BattleMatchReqRpc::writeRequest(std::string& out, int reqid)
{
    XmlStruct request;
    addBool(request, "payToPlay", payToPlay);
    addBool(request, "random2v2sealed", random2v2sealed);
    // The two 1v1 flags have other names on the wire than in the class: sealed1v1 goes out as
    // _1v1sealed.
    addBool(request, "_1v1sealed", sealed1v1);
    addBool(request, "_1v1constructed", constructed1v1);
    addBool(request, "ffa4", ffa4);
    addIntList(request, "coop", coop);
    writeMethodCall(out, reqid, methodName(), request);
}

bool BattleMatchReqRpc::parseResponse(const std::string& body)
{
    return parseReply(body, reportOnly(listener, &TesseraReceiver::onBattleMatchReq),
        faultTo(&TesseraReceiver::onBattleMatchReqError));
}

std::string BattleMatchReqRpc::methodName() const { return "BattleMatchReq"; }

CallKind BattleMatchReqRpc::kindOf(bool payToPlay, bool coop)
{
    // payToPlay is tested first, so (true, true) gives "payToPlay", (false, true) "coop" and
    // (false, false) "freeToPlay"; the flight is the same for all three.
    return CallKind::held(sharedflights::matchSearch(), payToPlay ? "payToPlay" : coop ? "coop" : "freeToPlay");
}

CallKind BattleMatchReqRpc::callKind() const { return kindOf(payToPlay, !coop.empty()); }

} // namespace vx
