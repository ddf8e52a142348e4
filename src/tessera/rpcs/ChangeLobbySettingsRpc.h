/*
 * Declares the call that carries a complete set of lobby settings, held as plain fields from
 * construction until writeRequest puts them into the request.
 */
#pragma once

#include "tessera/MapRecord.h"
#include "tessera/Rpc.h"

#include <memory>
#include <string>

namespace vx {

// Changes the lobby's settings (leader only).
class ChangeLobbySettingsRpc final : public Rpc {
public:
    ChangeLobbySettingsRpc(std::shared_ptr<TesseraReceiver> listenerToTell, const MapRecord& mapDef, int victoryPoints,
        int secondsPerTurn, int overclock, int turnLimit, bool sealedDeck, int sealedPackCount);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    CallKind callKind() const override;
    std::string methodName() const override;

    // A copy, so the caller's record may change or go away before the request is written.
    MapRecord mapDef;
    int victoryPoints = 0;
    int secondsPerTurn = 0;
    int overclock = 0;
    int turnLimit = 0;
    bool sealedDeck = false;
    int sealedPackCount = 0;
};

} // namespace vx
