#pragma once

#include "tessera/Rpc.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// Fetches a map's file; the map cache and the offline game runner send it without a listener
// and wait, then read the data or the fault from the call.
class GetMapRpc final : public Rpc {
public:
    GetMapRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int mapId);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    CallKind callKind() const override;

    int mapId = 0;
    std::string data;
};

} // namespace vx
