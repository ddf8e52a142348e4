#pragma once

#include "ui/TextControl.h"
#include "ui/Window.h"

#include <memory>
#include <string>

namespace vx {

// The box of the achievements page that tells of the achievement under the mouse: name,
// description, "XP: n" and "Type: t".
class AchievementDetail : public Window {
    VX_PERSISTABLE(AchievementDetail)

public:
    template <BinderOf<AchievementDetail> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("name", &AchievementDetail::nameText)
            .bind("description", &AchievementDetail::description)
            .bind("xp", &AchievementDetail::xp)
            .bind("type", &AchievementDetail::type)
            .template base<Window>();
    }

    AchievementDetail() = default;

    // An unknown or empty code shows empty texts, "XP: 0" and "Type: ".
    void showAchievement(const std::string& code);
    bool onRestored() override;

    std::shared_ptr<TextControl> nameText;
    std::shared_ptr<TextControl> description;
    std::shared_ptr<TextControl> xp;
    std::shared_ptr<TextControl> type;
};

} // namespace vx
