/*
 * Keeps an earned count and lets the label and the picture follow it. setAchievement starts the
 * slot afresh, addEarned changes the number alone, and updateCount must come after it for the
 * change to be seen. Hovering is signalled before the button's own handling runs.
 */
#include "app/screens/AchievementSlot.h"

#include "ui/WindowManager.h"
#include "ui/WindowTexture.h"

#include <limits>

namespace vx {

VX_DEFINE_PERSISTABLE(AchievementSlot)
VX_REGISTER_PERSISTABLE(AchievementSlot)

void AchievementSlot::setAchievement(const std::string& image, const std::string& achievementCode)
{
    earnedCount = 0;
    code = achievementCode;
    setShown(true, false);
    auto picture = std::make_shared<WindowTexture>();
    WindowManager::instance()->setVisualQuad(*picture);
    picture->setTexture(image);
    picture->dim = {iconSize, iconSize};
    picture->setSourceRect({0, 0, iconSize, iconSize});
    picture->updateTextureMatrix();
    setVisual(picture);
    // Comes last because it acts on the picture just set: at count 0 the new icon is disabled and
    // the label hidden.
    updateCount();
}

void AchievementSlot::addEarned(int added)
{
    if (added <= 0)
        return;
    constexpr int most = std::numeric_limits<int>::max();
    // Compared by subtraction, as the sum itself could overflow: at most - 5 with 10 added, most -
    // 10 is the smaller, so the count becomes most.
    earnedCount = earnedCount > most - added ? most : earnedCount + added;
}

void AchievementSlot::updateCount()
{
    if (count)
        count->setText(std::to_string(earnedCount));
    if (visual)
        visual->setDisabled(earnedCount == 0);
    if (count)
        count->setShown(earnedCount > 0, false);
}

void AchievementSlot::onMouseOverStart()
{
    mouseOn.emit(code);
    OverlayButton::onMouseOverStart();
}

void AchievementSlot::onMouseOffStart()
{
    mouseOff.emit();
    OverlayButton::onMouseOffStart();
}

bool AchievementSlot::onRestored()
{
    if (count)
        addChild(false, count);
    if (!OverlayButton::onRestored())
        return false;
    setState(ButtonState::enabled);
    return true;
}

} // namespace vx
