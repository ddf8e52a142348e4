#pragma once

#include "brask/Signal.h"
#include "tessera/PrizeTier.h"
#include "ui/Window.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace vx {

// The row of buttons "group1" to "group3" on the tournament page that picks which prize level is
// shown. The page hands it the tournament's levels after each status and listens to levelChosen;
// the chosen level's button and every button without a level behind it are disabled.
class PrizeSlotSelector : public Window {
    VX_PERSISTABLE(PrizeSlotSelector)

public:
    template <BinderOf<PrizeSlotSelector> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    PrizeSlotSelector() = default;
    // Has the index, the levels and the buttons; the signal's connections stay with the source.
    PrizeSlotSelector(const PrizeSlotSelector& other);

    // Finds the three buttons by name.
    bool onRestored() override;
    // A click on one of the buttons chooses its level; everything else goes to the parent.
    void onCommand(int type, const std::string& commandName) override;
    // Enables the buttons of the levels that exist and are not the one chosen.
    void refresh();

    // Emitted with the index of the level the player picked.
    signal1<int> levelChosen;
    // 0, 1 or 2; replacing the levels leaves it alone.
    int chosenIndex = 0;
    std::vector<PrizeTier> levels;
    std::array<std::shared_ptr<Window>, 3> groups;
};

} // namespace vx
