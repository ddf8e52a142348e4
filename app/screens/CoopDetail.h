#pragma once

#include "tessera/CoopMissionRecord.h"
#include "ui/TextControlDr.h"
#include "ui/Window.h"

#include <memory>

namespace vx {

// The pressed co-operative mission: title, description, difficulty, its cost (even when the
// player has unlocked it), the prizes on one line and the turns of the silver and gold medals.
class CoopDetail : public Window {
    VX_PERSISTABLE(CoopDetail)

public:
    template <BinderOf<CoopDetail> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    CoopDetail() = default;

    void showMission(const CoopMissionRecord& mission);
    // Empties the seven texts.
    void clear();
    bool onRestored() override;

    std::shared_ptr<TextControlDr> title;
    std::shared_ptr<TextControlDr> description;
    std::shared_ptr<TextControlDr> difficulty;
    std::shared_ptr<TextControlDr> cost;
    std::shared_ptr<TextControlDr> prizes;
    std::shared_ptr<TextControlDr> silverTurns;
    std::shared_ptr<TextControlDr> goldTurns;
};

} // namespace vx
