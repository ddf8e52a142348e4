/*
 * Supplies what the shared mission page needs for the campaign: the completion map, handed out as
 * a reference into the session's statistics and not as a copy, and the request that fetches the
 * missions.
 */
#include "app/screens/CampaignDlg.h"

#include "app/SessionRecords.h"
#include "tessera/rpcs/GetCampaignMissionsRpc.h"

namespace vx {

VX_DEFINE_PERSISTABLE(CampaignDlg)
VX_REGISTER_PERSISTABLE(CampaignDlg)

const std::map<int, int>& CampaignDlg::completion() const { return SessionRecords::instance()->stats.campaignLevels; }

std::shared_ptr<Rpc> CampaignDlg::missionsCall(std::shared_ptr<TesseraReceiver> receiver) const
{
    return std::make_shared<GetCampaignMissionsRpc>(std::move(receiver));
}

} // namespace vx
