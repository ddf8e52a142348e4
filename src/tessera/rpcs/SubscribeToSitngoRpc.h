#pragma once

#include "tessera/Rpc.h"

#include <memory>
#include <optional>
#include <string>

namespace vx {

// Asks for the SitngoState and SitngoLaunch pushes of a sit-and-go room.
class SubscribeToSitngoRpc final : public Rpc {
public:
    SubscribeToSitngoRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int sitngoId);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    // A seat in a sit-and-go, which costs its entry.
    static CallKind kindOf(int sitngoId);
    CallKind callKind() const override;

    int sitngoId = 0;
};

} // namespace vx
