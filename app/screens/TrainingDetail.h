#pragma once

#include "tessera/MissionRecord.h"
#include "ui/TextButton.h"
#include "ui/TextControl.h"
#include "ui/Window.h"

#include <memory>

namespace vx {

// The picked mission of the training or campaign page: title, description, difficulty, prizes
// (one part a line), the turns of the three medals (bronze: any) and `playBtn`, which plays it
// when the mission is unlocked. Its commands go on to the page.
class TrainingDetail : public Window {
    VX_PERSISTABLE(TrainingDetail)

public:
    template <BinderOf<TrainingDetail> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    TrainingDetail() = default;

    void showMission(const MissionRecord& mission, bool unlocked);
    // Empties the seven texts and disables the play button, which keeps its caption.
    void clear();
    bool onRestored() override;

    std::shared_ptr<TextControl> title;
    std::shared_ptr<TextControl> description;
    std::shared_ptr<TextControl> difficulty;
    std::shared_ptr<TextControl> prizes;
    std::shared_ptr<TextControl> bronzeTurns;
    std::shared_ptr<TextControl> silverTurns;
    std::shared_ptr<TextControl> goldTurns;
    std::shared_ptr<TextButton> playBtn;
};

} // namespace vx
