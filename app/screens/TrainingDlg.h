#pragma once

#include "app/screens/MissionPage.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vx {

// The training page of the home screen ("ui/home2/training"): the training missions with the
// player's medals (`training` of the statistics). The home screen asks for the missions before it
// shows the page, and the page asks again when it opens.
class TrainingDlg : public MissionPage {
    VX_PERSISTABLE(TrainingDlg)

public:
    static constexpr const char* definitionName = "ui/home2/training";

    template <BinderOf<TrainingDlg> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    TrainingDlg() = default;

    void onGetTrainingMissions(const std::vector<MissionRecord>& reply) override { showMissions(reply); }
    void onGetTrainingMissionsError(int faultCode, const std::string& faultString) override
    {
        missionsFailed(faultCode, faultString);
    }
    // The "open" of its own restore, before the home screen holds it, is no opening.
    void onOpenStart() override
    {
        if (getParent() != nullptr)
            requestMissions();
    }

protected:
    const std::map<int, int>& completion() const override;
    bool isCampaign() const override { return false; }
    std::shared_ptr<Rpc> missionsCall(std::shared_ptr<TesseraReceiver> receiver) const override;
    const char* kind() const override { return "training"; }
};

} // namespace vx
