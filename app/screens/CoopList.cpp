#include "app/screens/CoopList.h"

#include "app/SessionRecords.h"
#include "brask/Trace.h"
#include "brask/io/PersistableFactory.h"

#include <algorithm>
#include <string>

namespace vx {

VX_DEFINE_PERSISTABLE(CoopList)
VX_REGISTER_PERSISTABLE(CoopList)

namespace {

void statusOf(int number, bool& completed, int& level)
{
    const auto& levels = SessionRecords::instance()->stats.coopLevels;
    const auto found = levels.find(number);
    completed = found != levels.end();
    level = completed ? found->second : 0;
}

} // namespace

void CoopList::setMissions(const std::vector<CoopMissionRecord>& missions)
{
    // The old rows leave at once. A close would only end in an update, and a page out of the
    // window tree (closed, or not yet opened) gets none: opening it again clears every removal
    // mark below it, so the closed rows would stay on as stale windows named like the new ones.
    for (const auto& [number, row] : rows) {
        row->clearPendingEvents();
        row->markRemoved();
        children.remove(row);
    }
    rows.clear();

    std::vector<CoopMissionRecord> sorted = missions;
    // Stable, so that of two records with one number the first of the reply is shown, as the page
    // looks missions up by their first record.
    std::stable_sort(sorted.begin(), sorted.end(),
        [](const CoopMissionRecord& a, const CoopMissionRecord& b) { return a.number < b.number; });
    const auto& unlockedNumbers = SessionRecords::instance()->stats.coopsUnlocked;
    for (const CoopMissionRecord& mission : sorted) {
        if (rows.contains(mission.number)) {
            Trace::print("coop mission %d is listed twice: the later one is left out", mission.number);
            continue;
        }
        std::shared_ptr<CoopListEntry> row;
        if (!PersistableFactory::instance()->restore(CoopListEntry::definitionName, row) || !row) {
            Trace::print("no row for coop mission %d: %s cannot be restored", mission.number,
                CoopListEntry::definitionName);
            continue;
        }
        row->layer = WindowLayer::game;
        row->name = "mission" + std::to_string(mission.number);
        bool completed = false;
        int level = 0;
        statusOf(mission.number, completed, level);
        const bool unlocked =
            std::find(unlockedNumbers.begin(), unlockedNumbers.end(), mission.number) != unlockedNumbers.end();
        row->setMission(mission.pointCost, mission.packCost, mission.number, mission.title, mission.difficulty,
            mission.players, completed, level, unlocked, mission.playable);
        if (mission.pointCost == 0 && mission.packCost == 0)
            row->setTicked(true);
        row->pressed.connect(this, &CoopList::onEntryPressed);
        rows[mission.number] = row;
        row->position = {0, row->size.y * static_cast<int32_t>(rows.size())};
        row->resetTransform();
        addChild(false, row);
    }
}

std::vector<int> CoopList::getSelectedMissions() const
{
    std::vector<int> numbers;
    for (const auto& [number, row] : rows)
        if (row->isTicked())
            numbers.push_back(row->missionNumber);
    return numbers;
}

void CoopList::setSelectedMissions(const std::vector<int>& numbers)
{
    for (const auto& [number, row] : rows)
        row->setTicked(std::find(numbers.begin(), numbers.end(), number) != numbers.end());
}

void CoopList::updateStatus()
{
    for (const auto& [number, row] : rows) {
        if (!row->status)
            continue;
        bool completed = false;
        int level = 0;
        statusOf(row->missionNumber, completed, level);
        row->status->setStatus(completed, level);
    }
}

void CoopList::onEntryPressed(int number)
{
    if (const auto selected = rows.find(selectedNumber); selected != rows.end() && selected->second->highlight) {
        const auto& highlight = selected->second->highlight;
        highlight->clearPendingEvents();
        highlight->executeEvent("close");
    }
    if (const auto pressedRow = rows.find(number); pressedRow != rows.end() && pressedRow->second->highlight) {
        pressedRow->second->highlight->setShown(true, false);
    }
    selectedNumber = number;
    missionSelected.emit(number);
}

bool CoopList::onRestored()
{
    // A list restored by a defined reference runs this twice: it follows the statistics once.
    if (!isRestored())
        SessionRecords::instance()->statsChanged.connect(this, &CoopList::updateStatus);
    return Window::onRestored();
}

} // namespace vx
