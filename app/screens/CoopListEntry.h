#pragma once

#include "app/screens/MissionStatus.h"
#include "ui/ButtonControl.h"
#include "ui/TextControlDr.h"
#include "ui/Window.h"

#include <memory>
#include <string>

namespace vx {

// One row of the co-operative missions ("ui/coop/coopListEntry"): number, title, difficulty,
// players, the medal (`status`), the cost or "unlocked", a `highlight` the list opens on the picked
// row and `checkBox`, the toggle that ticks the mission for the match search. A mission that cannot
// be played shows no tick box and is never reported as ticked.
class CoopListEntry : public Window {
    VX_PERSISTABLE(CoopListEntry)

public:
    static constexpr const char* definitionName = "ui/coop/coopListEntry";

    template <BinderOf<CoopListEntry> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    CoopListEntry() = default;

    void setMission(int pointCost, int packCost, int number, const std::string& titleText,
        const std::string& difficultyText, int playerCount, bool completed, int level, bool unlocked,
        bool isPlayable);
    // Ticked: a playable mission whose box is selected.
    bool isTicked() const;
    void setTicked(bool ticked);
    // A left press: "entry pressed" in the trace, then `pressed` with the mission number.
    bool onMouseDown(bool& capture, bool& takeFocus) override;
    // Finds the children and starts without highlight.
    bool onRestored() override;

    signal1<int> pressed;
    int missionNumber = 0;
    bool playable = false;
    std::shared_ptr<TextControlDr> number;
    std::shared_ptr<TextControlDr> title;
    std::shared_ptr<TextControlDr> difficulty;
    std::shared_ptr<TextControlDr> players;
    std::shared_ptr<TextControlDr> cost;
    std::shared_ptr<MissionStatus> status;
    std::shared_ptr<Window> highlight;
    std::shared_ptr<ButtonControl> checkBox;
};

} // namespace vx
