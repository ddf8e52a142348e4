#pragma once

#include "app/screens/TrainingListEntry.h"
#include "brask/HasSlots.h"
#include "tessera/MissionRecord.h"
#include "ui/Window.h"

#include <map>
#include <memory>
#include <vector>

namespace vx {

// The mission rows of the training or the campaign page, one row a mission sorted by number,
// each with the player's medal from the completion map the page gives (mission number to level).
// Pressing a row highlights it alone and reports its number.
class TrainingList : public Window, public has_slots {
    VX_PERSISTABLE(TrainingList)

public:
    template <BinderOf<TrainingList> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    TrainingList() = default;

    // Closes every row and builds one per mission (named "mission" and its number), the k-th k
    // row heights below the top. A number met again keeps its first row (the pages look missions
    // up by their first record); a row that cannot be restored is left out. Both are traced.
    void setMissions(const std::vector<MissionRecord>& missions, const std::map<int, int>& completion);
    // Sets every row's medal again from the map.
    void updateStatus(const std::map<int, int>& completion);
    void onEntryPressed(int number);

    signal1<int> missionSelected;
    std::map<int, std::shared_ptr<TrainingListEntry>> rows;
    int selectedNumber = 0;
};

} // namespace vx
