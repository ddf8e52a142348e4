/*
 * Fetches the campaign missions by filling in what MissionListRpc leaves to its subclasses: the
 * method name, the record reader and the listener's callbacks. parseResponse returns what
 * readMissions returns, with the records gathered in missions.
 */
#include "tessera/rpcs/GetCampaignMissionsRpc.h"

namespace vx {

GetCampaignMissionsRpc::GetCampaignMissionsRpc(std::shared_ptr<TesseraReceiver> listenerToTell)
    : MissionListRpc(std::move(listenerToTell))
{
}

bool GetCampaignMissionsRpc::parseResponse(const std::string& body)
{
    return parseReply(
        body,
        [this](const XmlNode& root) {
            return readMissions(root, missions, &readMissionRecord, &TesseraReceiver::onGetCampaignMissions);
        },
        faultTo(&TesseraReceiver::onGetCampaignMissionsError));
}

std::string GetCampaignMissionsRpc::methodName() const { return "GetCampaignMissions"; }

CallKind GetCampaignMissionsRpc::callKind() const { return CallKind::free(); }

} // namespace vx
