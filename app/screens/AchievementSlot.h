#pragma once

#include "ui/OverlayButton.h"
#include "brask/Signal.h"
#include "ui/TextControl.h"

#include <memory>
#include <string>

namespace vx {

// One achievement of the achievements page ("ui/achievementSlot"): its icon, greyed until the
// player has earned it, and how many times he did. Hovering tells the page which one it is;
// pressing it shows the pressed look and does nothing else.
class AchievementSlot : public OverlayButton {
    VX_PERSISTABLE(AchievementSlot)

public:
    // The icons' size in texels.
    static constexpr int iconSize = 128;

    template <BinderOf<AchievementSlot> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("count", &AchievementSlot::count).template base<OverlayButton>();
    }

    AchievementSlot() = default;

    // Shows the achievement: the slot shown, its icon as the picture, no count yet.
    void setAchievement(const std::string& image, const std::string& achievementCode);
    // Adds earned counts, saturating at the int range's top; counts of 0 or less change nothing.
    void addEarned(int added);
    // The label and the look follow earnedCount: label and normal look above 0, else greyed.
    void updateCount();

    void onMouseOverStart() override;
    void onMouseOffStart() override;
    // A slot is no command button.
    void click() override {}
    bool onRestored() override;

    std::string code;
    int earnedCount = 0;
    std::shared_ptr<TextControl> count;
    signal1<const std::string&> mouseOn;
    signal0 mouseOff;
};

} // namespace vx
