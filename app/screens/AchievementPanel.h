#pragma once

#include "app/screens/AchievementSlot.h"
#include "brask/HasSlots.h"
#include "brask/Signal.h"
#include "ui/Window.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// The grid of the achievements page: one slot ("ui/achievementSlot") for every achievement of
// the catalogue, in catalogue order, nine to a row, 100 pixels apart both ways.
class AchievementPanel : public Window, public has_slots {
    VX_PERSISTABLE(AchievementPanel)

public:
    static constexpr const char* slotDefinition = "ui/achievementSlot";
    static constexpr int columns = 9;
    static constexpr int spacing = 100;

    template <BinderOf<AchievementPanel> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    AchievementPanel() = default;
    AchievementPanel(const AchievementPanel& other) : Window(other), has_slots(), slots(other.slots) {}

    // Adds the server's count to the slot of the code, once and redrawn once (a huge count must
    // not cost a step per unit); false when no slot has the code.
    bool addCount(const std::string& code, int added);

    void onSlotMouseOn(const std::string& code);
    void onSlotMouseOff();

    // Builds the slots the first time.
    bool onRestored() override;

    std::vector<std::shared_ptr<AchievementSlot>> slots;
    signal1<const std::string&> mouseOnAchievement;
    signal0 mouseOffAchievement;
};

} // namespace vx
