/*
 * Fetches the training missions through the shared MissionListRpc steps. It reads the same record
 * type as the campaign list, so the two differ just in the method name and in the callbacks that
 * receive the missions or the fault.
 */
#include "tessera/rpcs/GetTrainingMissionsRpc.h"

namespace vx {

GetTrainingMissionsRpc::GetTrainingMissionsRpc(std::shared_ptr<TesseraReceiver> listenerToTell)
    : MissionListRpc(std::move(listenerToTell))
{
}

bool GetTrainingMissionsRpc::parseResponse(const std::string& body)
{
    return parseReply(
        body,
        [this](const XmlNode& root) {
            return readMissions(root, missions, &readMissionRecord, &TesseraReceiver::onGetTrainingMissions);
        },
        faultTo(&TesseraReceiver::onGetTrainingMissionsError));
}

std::string GetTrainingMissionsRpc::methodName() const { return "GetTrainingMissions"; }

CallKind GetTrainingMissionsRpc::callKind() const { return CallKind::free(); }

} // namespace vx
