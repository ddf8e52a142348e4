/*
 * Declares the co-operative variant of the mission list call, whose results are CoopMissionRecord
 * entries; building the request is left to the base class.
 */
#pragma once

#include "tessera/CoopMissionRecord.h"
#include "tessera/rpcs/MissionListRpc.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// Fetches the co-operative missions.
class GetCoopMissionsRpc final : public MissionListRpc {
public:
    explicit GetCoopMissionsRpc(std::shared_ptr<TesseraReceiver> listenerToTell);

    bool parseResponse(const std::string& body) override;
    std::string methodName() const override;
    CallKind callKind() const override;

    std::vector<CoopMissionRecord> missions;
};

} // namespace vx
