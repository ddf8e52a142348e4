#pragma once

#include "app/screens/AchievementDetail.h"
#include "app/screens/AchievementPanel.h"
#include "brask/HasSlots.h"
#include "ui/MenuBase.h"

#include <memory>
#include <string>

namespace vx {

class TesseraConductor;

// The achievements page ("ui/achievements"): every achievement of the game in a grid with the
// logged-in player's counts from the server, and a box telling of the one under the mouse.
// "exit" leaves the page.
class AchievementsInventory : public MenuBase, public has_slots {
    VX_PERSISTABLE(AchievementsInventory)

public:
    static constexpr const char* definitionName = "ui/achievements";

    template <BinderOf<AchievementsInventory> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("detail", &AchievementsInventory::detail).bind("panel", &AchievementsInventory::panel).template base<Window>();
    }

    AchievementsInventory() = default;
    AchievementsInventory(const AchievementsInventory& other)
        : MenuBase(other), has_slots(), detail(other.detail), panel(other.panel)
    {
    }

    // Sends "GetAchievements" for the logged-in player. A page not yet held by the window tree
    // (just restored) asks at its first update instead; false then, and when the call cannot be
    // handed over.
    bool requestAchievements();
    bool requestAchievements(TesseraConductor& conductor);

    void onGetAchievements(const AchievementCounts& counts) override;
    void onMouseOnAchievement(const std::string& code);
    void onMouseOffAchievement();

    void onCommand(int type, const std::string& commandName) override;
    // Sends the request it could not send at restore.
    bool update(float seconds, const platform::Rect& parentRect) override;
    bool onRestored() override;

    std::shared_ptr<AchievementDetail> detail;
    std::shared_ptr<AchievementPanel> panel;

private:
    bool requestPending_ = false;
};

} // namespace vx
