#include "app/screens/TrainingList.h"

#include "brask/Trace.h"
#include "brask/io/PersistableFactory.h"

#include <algorithm>
#include <string>

namespace vx {

VX_DEFINE_PERSISTABLE(TrainingList)
VX_REGISTER_PERSISTABLE(TrainingList)

namespace {

void statusOf(const std::map<int, int>& completion, int number, bool& completed, int& level)
{
    const auto found = completion.find(number);
    completed = found != completion.end();
    level = completed ? found->second : 0;
}

} // namespace

void TrainingList::setMissions(const std::vector<MissionRecord>& missions, const std::map<int, int>& completion)
{
    // The old rows leave at once: a close ends only in an update, which a page out of the window
    // tree never gets, and opening it again would clear the removal marks of the closed rows.
    for (const auto& [number, row] : rows) {
        row->clearPendingEvents();
        row->markRemoved();
        children.remove(row);
    }
    rows.clear();

    std::vector<MissionRecord> sorted = missions;
    // Stable, so that of two records with one number the first of the reply comes first.
    std::stable_sort(sorted.begin(), sorted.end(),
        [](const MissionRecord& a, const MissionRecord& b) { return a.number < b.number; });
    for (const MissionRecord& mission : sorted) {
        if (rows.contains(mission.number)) {
            Trace::print("mission %d is listed twice: the later one is left out", mission.number);
            continue;
        }
        std::shared_ptr<TrainingListEntry> row;
        if (!PersistableFactory::instance()->restore(TrainingListEntry::definitionName, row) || !row) {
            Trace::print("no row for mission %d: %s cannot be restored", mission.number,
                TrainingListEntry::definitionName);
            continue;
        }
        row->layer = WindowLayer::game;
        // Named by mission, so that a row can be found among its look-alikes.
        row->name = "mission" + std::to_string(mission.number);
        bool completed = false;
        int level = 0;
        statusOf(completion, mission.number, completed, level);
        row->setMission(mission.number, mission.title, mission.difficulty, completed, level);
        row->pressed.connect(this, &TrainingList::onEntryPressed);
        rows[mission.number] = row;
        row->position = {0, row->size.y * static_cast<int32_t>(rows.size())};
        row->resetTransform();
        addChild(false, row);
    }
}

void TrainingList::updateStatus(const std::map<int, int>& completion)
{
    for (const auto& [number, row] : rows) {
        if (!row->status)
            continue;
        bool completed = false;
        int level = 0;
        statusOf(completion, row->missionNumber, completed, level);
        row->status->setStatus(completed, level);
    }
}

void TrainingList::onEntryPressed(int number)
{
    if (const auto selected = rows.find(selectedNumber); selected != rows.end() && selected->second->highlight) {
        const auto& highlight = selected->second->highlight;
        highlight->clearPendingEvents();
        highlight->executeEvent("close");
    }
    if (const auto pressedRow = rows.find(number); pressedRow != rows.end() && pressedRow->second->highlight)
        pressedRow->second->highlight->setShown(true, false);
    selectedNumber = number;
    missionSelected.emit(number);
}

} // namespace vx
