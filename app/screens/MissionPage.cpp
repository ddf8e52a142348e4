/*
 * Drives a page of missions from request to play. requestMissions sends the call the derived page
 * builds, showMissions stores the reply and fills the list, and a pick in the list comes back
 * through onMissionSelected to fill the detail. The completion map is read afresh from the derived
 * page whenever medals or locks are worked out.
 */
#include "app/screens/MissionPage.h"

#include "app/GameApp.h"
#include "app/LocalServer.h"
#include "app/SessionRecords.h"
#include "app/screens/WindowReceiver.h"
#include "brask/Trace.h"
#include "tessera/TesseraConductor.h"
#include "ui/WindowCommandType.h"

#include <algorithm>

namespace vx {

bool MissionPage::requestMissions()
{
    GameApp* app = GameApp::instance();
    if (app == nullptr || !app->conductor) {
        Trace::print("no connection to ask for the %s missions", kind());
        return false;
    }
    // The receiver keeps the page reachable for the reply; it is null while the page is not in the
    // window tree, so a request has to wait until the page is open.
    auto self = windowReceiver(*this);
    if (!self) {
        Trace::print("the %s page asks for its missions only once it is open", kind());
        return false;
    }
    if (!app->conductor->send(missionsCall(std::move(self)), false)) {
        Trace::print("unable to ask for the %s missions", kind());
        return false;
    }
    return true;
}

void MissionPage::showMissions(const std::vector<MissionRecord>& reply)
{
    // Stored first, since the list is filled from the member and later picks are looked up in it.
    missions = reply;
    if (trainingList)
        trainingList->setMissions(missions, completion());
    if (trainingDetail)
        trainingDetail->clear();
}

void MissionPage::missionsFailed(int faultCode, const std::string& faultString) const
{
    Trace::print("unable to get the %s missions: %d %s", kind(), faultCode, faultString.c_str());
}

bool MissionPage::isUnlocked(int number, const std::map<int, int>& completion)
{
    // Mission 3 needs an entry for mission 2, whatever its level, while mission 1 needs none.
    return number <= 1 || completion.contains(number - 1);
}

void MissionPage::onMissionSelected(int number)
{
    const bool unlocked = isUnlocked(number, completion());
    const auto found = std::find_if(
        missions.begin(), missions.end(), [&](const MissionRecord& mission) { return mission.number == number; });
    // A number the last reply does not contain leaves the earlier pick and the detail unchanged.
    if (found == missions.end())
        return;
    // Copied, so the pick stays valid when a later reply replaces the vector.
    selectedMission = *found;
    if (trainingDetail)
        trainingDetail->showMission(selectedMission, unlocked);
}

void MissionPage::onStatsChanged()
{
    // Only the medals are refreshed from the new statistics; no request is sent, and the detail
    // keeps the lock state it was last given.
    if (trainingList)
        trainingList->updateStatus(completion());
}

void MissionPage::onCommand(int type, const std::string& childName)
{
    if (type == WindowCommandType::click && childName == "playBtn") {
        LocalServer::instance()->startMission(selectedMission.number, selectedMission.mapId, isCampaign());
        return;
    }
    if (type == WindowCommandType::click && childName == "close") {
        close();
        return;
    }
    Window::onCommand(type, childName);
}

bool MissionPage::onRestored()
{
    findChild("trainingList", trainingList);
    findChild("trainingDetail", trainingDetail);
    // Connected after the lookup, because the signal belongs to the list that was just found.
    if (trainingList)
        trainingList->missionSelected.connect(this, &MissionPage::onMissionSelected);
    SessionRecords::instance()->statsChanged.connect(this, &MissionPage::onStatsChanged);
    return Window::onRestored();
}

} // namespace vx
