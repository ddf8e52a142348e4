/*
 * Turns one achievement code into four texts by lookups in the achievement list; a control the
 * layout lacks is passed over, and the others still show theirs.
 */
#include "app/screens/AchievementDetail.h"

#include "world/AchievementList.h"

namespace vx {

VX_DEFINE_PERSISTABLE(AchievementDetail)
VX_REGISTER_PERSISTABLE(AchievementDetail)

void AchievementDetail::showAchievement(const std::string& code)
{
    if (nameText)
        nameText->setText(achievementName(code));
    if (description)
        description->setText(achievementDescription(code));
    if (xp)
        xp->setText("XP: " + std::to_string(achievementXp(code)));
    if (type)
        type->setText("Type: " + achievementType(code));
}

bool AchievementDetail::onRestored()
{
    // Goes through pointers to the members, so no shared pointer is copied.
    for (const auto* line : {&nameText, &description, &xp, &type})
        if (*line)
            addChild(false, *line);
    return Window::onRestored();
}

} // namespace vx
