#pragma once

#include "brask/InputHandler.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vx {

class Unit;

// Gives a selected unit a priority target: the next enemy or neutral unit the player clicks (or chooses in the
// unit popup when several stand there) becomes its target, as one undo record, and the stack goes
// back to path entry. Escape or a right click ends targeting alone.
class TargetInputHandler : public InputHandler {
public:
    static constexpr int32_t escape = 1;
    static constexpr const char* cursorName = "cursor_xhair.bmp";
    static constexpr const char* prompt = "select priority target unit&press ESC to cancel";

    explicit TargetInputHandler(int32_t unitId) : unitId(unitId) {}

    std::string name() const override { return "TargetInputHandler"; }
    bool activate() override;
    bool handle(const InputEvent& event, std::shared_ptr<InputHandler>& pushOut, bool& pushFlag,
                std::string& popLabel) override;
    void deactivate() override;
    bool choosesOnMap() const override { return true; }

    const int32_t unitId;
    std::shared_ptr<Unit> unit;

private:
    // True when the target was set; a unit of the local player's own is refused, and targeting
    // goes on.
    bool setTarget(int32_t targetId);
};

} // namespace vx
