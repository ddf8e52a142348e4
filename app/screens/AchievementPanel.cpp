/*
 * Builds a grid of slots from one definition at the first restore, then finds them by code to add
 * counts and passes their hover signals on as its own. The slots must have been built before
 * addCount can find one.
 */
#include "app/screens/AchievementPanel.h"

#include "brask/Trace.h"
#include "brask/io/PersistableFactory.h"
#include "world/AchievementList.h"

namespace vx {

VX_DEFINE_PERSISTABLE(AchievementPanel)
VX_REGISTER_PERSISTABLE(AchievementPanel)

namespace {
// The channel of the page's hover reports.
constexpr uint32_t hoverChannels = 4;
} // namespace

bool AchievementPanel::addCount(const std::string& code, int added)
{
    for (const auto& slot : slots) {
        if (slot->code != code)
            continue;
        // A count of 0 or less changes nothing, yet the code was found and the result is still
        // true.
        if (added > 0) {
            slot->addEarned(added);
            slot->updateCount();
        }
        return true;
    }
    return false;
}

void AchievementPanel::onSlotMouseOn(const std::string& code)
{
    Trace::printChannels(hoverChannels, "mouse on achievement");
    mouseOnAchievement.emit(code);
}

void AchievementPanel::onSlotMouseOff()
{
    Trace::printChannels(hoverChannels, "mouse off achievement");
    mouseOffAchievement.emit();
}

bool AchievementPanel::onRestored()
{
    // Slots already there are kept, so a second restore does not double the grid.
    if (slots.empty()) {
        int made = 0;
        for (const std::string& code : achievementCodes()) {
            std::shared_ptr<AchievementSlot> slot;
            if (!PersistableFactory::instance()->restore(slotDefinition, slot) || !slot) {
                Trace::print("unable to make the slot of achievement %s", code.c_str());
                continue;
            }
            // Only slots really built are counted, so a failed one leaves no gap. With made = 10
            // the slot stands in column 1 of row 1, at {100, 100}.
            slot->position = {(made % columns) * spacing, (made / columns) * spacing};
            slot->resetTransform();
            slot->setAchievement(achievementImage(code), code);
            slot->mouseOn.connect(this, &AchievementPanel::onSlotMouseOn);
            slot->mouseOff.connect(this, &AchievementPanel::onSlotMouseOff);
            addChild(false, slot);
            slots.push_back(slot);
            ++made;
        }
    }
    return Window::onRestored();
}

} // namespace vx
