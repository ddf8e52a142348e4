#pragma once

#include "tessera/MapRecord.h"
#include "tessera/Rpc.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// Fetches the maps offered for a kind of game.
class GetMapListRpc final : public Rpc {
public:
    GetMapListRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int kind);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    CallKind callKind() const override;

    int kind = 0; // a GameKind number; any other is sent as an empty name

    std::vector<MapRecord> maps;
};

} // namespace vx
