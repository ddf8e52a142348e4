#pragma once

#include "app/screens/TrainingDetail.h"
#include "app/screens/TrainingList.h"
#include "brask/HasSlots.h"
#include "tessera/MissionRecord.h"
#include "ui/Window.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class Rpc;

// What the training and the campaign pages share: the missions of the last reply shown in
// `trainingList` with the player's medals, the picked one in `trainingDetail`, unlocked when its
// number is 1 or less or the mission before it is in the completion map, and "playBtn" starting it
// as an offline game. The pages differ in the call, the completion map and the campaign flag.
class MissionPage : public Window, public has_slots {
public:
    // Asks the server for the page's missions; every call sends a new request, which holds the page
    // until its reply. False, traced, when the page is not in the window tree or there is no
    // connection.
    bool requestMissions();

    // A reply: the list rebuilt, the detail cleared (the pick is kept but must be made again).
    void showMissions(const std::vector<MissionRecord>& reply);
    // A fault: one trace line, nothing else changes.
    void missionsFailed(int faultCode, const std::string& faultString) const;
    void onMissionSelected(int number);
    void onStatsChanged();
    // "playBtn" plays the picked mission, "close" closes the page; everything else goes on.
    void onCommand(int type, const std::string& childName) override;
    // Finds the list and the detail and follows the picks and the statistics (once).
    bool onRestored() override;

    // Unlocked when the number is 1 or less, or the number before it is in the map at any level.
    static bool isUnlocked(int number, const std::map<int, int>& completion);

    std::shared_ptr<TrainingList> trainingList;
    std::shared_ptr<TrainingDetail> trainingDetail;
    std::vector<MissionRecord> missions;
    MissionRecord selectedMission;

protected:
    MissionPage() = default;
    MissionPage(const MissionPage&) = default;

    // The player's completion map of these missions.
    virtual const std::map<int, int>& completion() const = 0;
    virtual bool isCampaign() const = 0;
    virtual std::shared_ptr<Rpc> missionsCall(std::shared_ptr<TesseraReceiver> receiver) const = 0;
    // "training" or "campaign", for the trace.
    virtual const char* kind() const = 0;
};

} // namespace vx
