/*
 * Lets the player pick one of three prize levels by button. A click stores the index, emits
 * levelChosen and ends in refresh, which works out the enabled buttons from chosenIndex and the
 * number of levels. Code that assigns either field directly must call refresh itself, or the
 * buttons keep their old state.
 */
#include "app/screens/PrizeSlotSelector.h"

#include "ui/WindowCommandType.h"

namespace vx {

VX_DEFINE_PERSISTABLE(PrizeSlotSelector)
VX_REGISTER_PERSISTABLE(PrizeSlotSelector)

namespace {

// Serves both as child names and as click commands; the position in the array is the level's
// index.
const std::array<const char*, 3> groupNames = {"group1", "group2", "group3"};

} // namespace

PrizeSlotSelector::PrizeSlotSelector(const PrizeSlotSelector& other)
    : Window(other)
    , chosenIndex(other.chosenIndex)
    , levels(other.levels)
    , groups(other.groups)
{
}

bool PrizeSlotSelector::onRestored()
{
    for (size_t i = 0; i < groups.size(); ++i)
        findChild(groupNames[i], groups[i]);
    return Window::onRestored();
}

void PrizeSlotSelector::onCommand(int type, const std::string& commandName)
{
    if (type == WindowCommandType::click) {
        for (size_t i = 0; i < groupNames.size(); ++i) {
            if (commandName == groupNames[i]) {
                chosenIndex = static_cast<int>(i);
                // Listeners already see the new chosenIndex, and levels they replace during the
                // signal are counted by the refresh that follows.
                levelChosen.emit(chosenIndex);
                refresh();
                return;
            }
        }
    }
    Window::onCommand(type, commandName);
}

void PrizeSlotSelector::refresh()
{
    const size_t count = levels.size();
    // With three levels and index 1 chosen, the first and third buttons are enabled; with two
    // levels and index 0, only the second.
    const std::array<bool, 3> enabled = {
        chosenIndex > 0,
        chosenIndex != 1 && count > 1,
        chosenIndex != 2 && count > 2,
    };
    for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i])
            groups[i]->setEnabled(enabled[i]);
}

} // namespace vx
