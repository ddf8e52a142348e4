#pragma once

#include "brask/InputHandler.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vx {

// Selects units with the left mouse button while the turn is edited: one unit under the cursor
// is selected, several are offered in a unit popup, open ground ends the selection. Control
// points and resources are never selected.
class PickerInputHandler : public InputHandler {
public:
    static constexpr const char* selectSound = "unitSelect";

    std::string name() const override { return "PickerInput"; }
    bool handle(const InputEvent& event, std::shared_ptr<InputHandler>& pushOut, bool& pushFlag,
                std::string& popLabel) override;

private:
    // Hands back the selection of the unit of the shown state (its orders when it is the local
    // player's), the stack back to "base" first; nothing for a unit not in the state.
    static void selectUnit(int32_t unitId, std::shared_ptr<InputHandler>& pushOut, bool& pushFlag,
                           std::string& popLabel);
};

} // namespace vx
