#pragma once

#include "tessera/MyGameRecord.h"
#include "tessera/Rpc.h"
#include "tessera/TournamentRecord.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// Logs the player in. The password goes out in the request only: nothing reads it back, and it
// never reaches a trace line or the standard output.
class LoginRpc final : public Rpc {
public:
    LoginRpc(std::shared_ptr<TesseraReceiver> listenerToTell, const std::string& username, const std::string& password,
        int clientVersion, bool appearOffline);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    CallKind callKind() const override;

    std::string username;
    int clientVersion = 0;
    bool appearOffline = false;

    int playerId = 0;
    bool superUser = false;
    int rank = 0;
    std::string replyUsername; // the name as the server spells it
    int globalChatRoomId = 0;
    int serverClientVersion = 0; // read when present; not used
    std::vector<TournamentRecord> tournaments;
    std::vector<MyGameRecord> games;
    std::string webSessionKey;
    int bootCampMapId = 0;

private:
    std::string password_;
};

} // namespace vx
