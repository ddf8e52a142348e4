#pragma once

#include "tessera/Rpc.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vx {

// Asks for a match: a free or pay-to-play match of the flagged game types, or a coop match of
// the listed missions. The match arrives as a BattleMatchResult push.
class BattleMatchReqRpc : public Rpc {
public:
    BattleMatchReqRpc(std::shared_ptr<TesseraReceiver> listenerToTell, bool payToPlay, bool random2v2sealed,
        bool sealed1v1, bool constructed1v1, bool ffa4, const std::vector<int>& coop);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    std::string methodName() const override;
    // A pay-to-play request costs its fee: it is held as one flight. Free and coop requests cost
    // nothing and name none.
    static CallFlight payToPlayFlight();
    std::optional<CallFlight> flight() const override;

    bool payToPlay = false;
    bool random2v2sealed = false;
    bool sealed1v1 = false;
    bool constructed1v1 = false;
    bool ffa4 = false;
    std::vector<int> coop;
};

} // namespace vx
