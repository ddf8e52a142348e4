/*
 * Fetches the co-operative missions through the shared MissionListRpc steps, supplying the method
 * name and the callbacks.
 */
#include "tessera/rpcs/GetCoopMissionsRpc.h"

namespace vx {

GetCoopMissionsRpc::GetCoopMissionsRpc(std::shared_ptr<TesseraReceiver> listenerToTell)
    : MissionListRpc(std::move(listenerToTell))
{
}

bool GetCoopMissionsRpc::parseResponse(const std::string& body)
{
    return parseReply(
        body,
        [this](const XmlNode& root) {
            // The reader has to match the element type of missions: co-operative missions have a
            // record type and a reader of their own.
            return readMissions(root, missions, &readCoopMissionRecord, &TesseraReceiver::onGetCoopMissions);
        },
        faultTo(&TesseraReceiver::onGetCoopMissionsError));
}

std::string GetCoopMissionsRpc::methodName() const { return "GetCoopMissions"; }

CallKind GetCoopMissionsRpc::callKind() const { return CallKind::free(); }

} // namespace vx
