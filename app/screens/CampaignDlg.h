#pragma once

#include "app/screens/MissionPage.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vx {

// The campaign page of the home screen ("ui/home2/campaign"): the campaign missions with the
// player's medals (`campaignmissions` of the statistics), played as campaign games. The home screen
// asks for the missions each time before it shows the page.
class CampaignDlg : public MissionPage {
    VX_PERSISTABLE(CampaignDlg)

public:
    static constexpr const char* definitionName = "ui/home2/campaign";

    template <BinderOf<CampaignDlg> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    CampaignDlg() = default;

    void onGetCampaignMissions(const std::vector<MissionRecord>& reply) override { showMissions(reply); }
    void onGetCampaignMissionsError(int faultCode, const std::string& faultString) override
    {
        missionsFailed(faultCode, faultString);
    }

protected:
    const std::map<int, int>& completion() const override;
    bool isCampaign() const override { return true; }
    std::shared_ptr<Rpc> missionsCall(std::shared_ptr<TesseraReceiver> receiver) const override;
    const char* kind() const override { return "campaign"; }
};

} // namespace vx
