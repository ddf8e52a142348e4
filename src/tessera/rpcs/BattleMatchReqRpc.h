#pragma once

#include "tessera/Rpc.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vx {

// Asks for a match: a free or pay-to-play match of the flagged game types, or a coop match of
// the listed missions. The match arrives as a BattleMatchResult push.
class BattleMatchReqRpc final : public Rpc {
public:
    BattleMatchReqRpc(std::shared_ptr<TesseraReceiver> listenerToTell, bool payToPlay, bool random2v2sealed,
        bool sealed1v1, bool constructed1v1, bool ffa4, const std::vector<int>& coop);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    std::string methodName() const override;
    // Every request is held under the one match search flight, whatever it costs: the server runs
    // one search at a time, so a second request while one is out would leave one search for two
    // requests (and a pay-to-play fee paid for a search the player no longer sees). Its act says
    // which search is out: "payToPlay", "coop" or "freeToPlay".
    static CallKind kindOf(bool payToPlay, bool coop);
    CallKind callKind() const override;

    bool payToPlay = false;
    bool random2v2sealed = false;
    bool sealed1v1 = false;
    bool constructed1v1 = false;
    bool ffa4 = false;
    std::vector<int> coop;
};

} // namespace vx
