#pragma once

#include "app/screens/MissionStatus.h"
#include "ui/TextControlDr.h"
#include "ui/Window.h"

#include <memory>
#include <string>

namespace vx {

// One mission row of a training or campaign list ("ui/training/trainingListEntry"): the title,
// the difficulty, the medal (`status`) and a `highlight` that the list opens on the picked row.
// A press anywhere on the row reports its mission number.
class TrainingListEntry : public Window {
    VX_PERSISTABLE(TrainingListEntry)

public:
    static constexpr const char* definitionName = "ui/training/trainingListEntry";

    template <BinderOf<TrainingListEntry> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    TrainingListEntry() = default;

    void setMission(int number, const std::string& titleText, const std::string& difficultyText, bool completed,
        int level);
    // A left press: "entry pressed" in the trace, then `pressed` with the mission number.
    bool onMouseDown(bool& capture, bool& takeFocus) override;
    // Finds the four children and starts without highlight.
    bool onRestored() override;

    signal1<int> pressed;
    int missionNumber = 0;
    std::shared_ptr<TextControlDr> title;
    std::shared_ptr<TextControlDr> difficulty;
    std::shared_ptr<MissionStatus> status;
    std::shared_ptr<Window> highlight;
};

} // namespace vx
