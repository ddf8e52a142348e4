/*
 * Declares the training variant of the mission list call; it keeps its own result list and leaves
 * building the request to the base class.
 */
#pragma once

#include "tessera/MissionRecord.h"
#include "tessera/rpcs/MissionListRpc.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// Fetches the training missions.
class GetTrainingMissionsRpc final : public MissionListRpc {
public:
    explicit GetTrainingMissionsRpc(std::shared_ptr<TesseraReceiver> listenerToTell);

    bool parseResponse(const std::string& body) override;
    std::string methodName() const override;
    CallKind callKind() const override;

    std::vector<MissionRecord> missions;
};

} // namespace vx
