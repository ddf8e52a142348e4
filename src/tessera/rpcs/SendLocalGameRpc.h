/*
 * Declares a call that holds one game's result in public fields until writeRequest puts them into
 * the request.
 */
#pragma once

#include "tessera/Rpc.h"

#include <memory>
#include <string>

namespace vx {

// Reports the result of a finished offline game.
class SendLocalGameRpc final : public Rpc {
public:
    SendLocalGameRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int mission, bool isCampaign, int elapsed,
        int turns, bool won, int killed, int lost, int goldEarned);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    CallKind callKind() const override;
    // writeRequest takes the call's name from here, so the two cannot differ.
    std::string methodName() const override;

    // The constructor sets all of these fields, so the defaults never show.
    int mission = 0;
    bool isCampaign = false;
    int elapsed = 0;
    int turns = 0;
    bool won = false;
    int killed = 0;
    int lost = 0;
    int goldEarned = 0;
};

} // namespace vx
