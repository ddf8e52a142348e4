#pragma once

#include "app/screens/CoopListEntry.h"
#include "brask/HasSlots.h"
#include "tessera/CoopMissionRecord.h"
#include "ui/Window.h"

#include <map>
#include <memory>
#include <vector>

namespace vx {

// The co-operative mission rows, one a mission sorted by number, each with the player's medal
// (`coops` of the statistics) and "unlocked" for the numbers in `coopsUnlocked`. It holds the
// ticks: free missions start ticked, and the page sets them from the stored choice.
class CoopList : public Window, public has_slots {
    VX_PERSISTABLE(CoopList)

public:
    template <BinderOf<CoopList> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    CoopList() = default;

    // Removes every row and builds one per mission (named "mission" and its number), the k-th k
    // row heights below the top. A number met again keeps its first row; a row that cannot be
    // restored is left out. Both are traced.
    void setMissions(const std::vector<CoopMissionRecord>& missions);
    // The ticked playable missions, smallest number first.
    std::vector<int> getSelectedMissions() const;
    // Ticks exactly the rows whose numbers are listed, free ones included.
    void setSelectedMissions(const std::vector<int>& numbers);
    // Sets every row's medal again from the statistics.
    void updateStatus();
    void onEntryPressed(int number);
    // Follows the statistics.
    bool onRestored() override;

    signal1<int> missionSelected;
    std::map<int, std::shared_ptr<CoopListEntry>> rows;
    int selectedNumber = 0;
};

} // namespace vx
