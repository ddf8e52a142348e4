#pragma once

#include "ui/Window.h"
#include "ui/WindowVisual.h"

#include <memory>

namespace vx {

// The medal in a mission row: the window's own look while the mission is not completed, then
// bronze, silver or gold by the completion level (0, 1, 2) of the player's completion maps.
class MissionStatus : public Window {
    VX_PERSISTABLE(MissionStatus)

public:
    template <BinderOf<MissionStatus> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("bronze", &MissionStatus::bronze)
            .bind("silver", &MissionStatus::silver)
            .bind("gold", &MissionStatus::gold)
            .template base<Window>();
    }

    MissionStatus() = default;

    // Not completed: the restored look. Completed: the medal of the level; another level keeps
    // the medal shown. A medal missing from the definition shows no look at all.
    void setStatus(bool completed, int level);
    // Takes the restored look as the look of a mission not completed.
    bool onRestored() override;

    std::shared_ptr<WindowVisual> noneVisual;
    std::shared_ptr<WindowVisual> bronze;
    std::shared_ptr<WindowVisual> silver;
    std::shared_ptr<WindowVisual> gold;
};

} // namespace vx
