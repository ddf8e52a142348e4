/*
 * Declares the campaign variant of the mission list call; it adds its own result list and has no
 * writeRequest of its own, as that comes from the base class.
 */
#pragma once

#include "tessera/MissionRecord.h"
#include "tessera/rpcs/MissionListRpc.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// Fetches the campaign missions.
class GetCampaignMissionsRpc final : public MissionListRpc {
public:
    explicit GetCampaignMissionsRpc(std::shared_ptr<TesseraReceiver> listenerToTell);

    bool parseResponse(const std::string& body) override;
    std::string methodName() const override;
    CallKind callKind() const override;

    std::vector<MissionRecord> missions;
};

} // namespace vx
