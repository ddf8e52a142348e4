#pragma once

#include "brask/InputHandler.h"
#include "world/HexCoord.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vx {

class Unit;

// Path entry for one of the local player's units: a right click on the map sets the unit's
// destination (a new path from the unit, around the side's units that stay where they are; on the
// unit itself it clears the path), or, over enemy units, asks which one to pursue (or whether the
// hex was meant). A destination no route reaches is refused and the game log says why. Every
// change is one undo record. Marks the label "move".
class MoveInputHandler : public InputHandler {
public:
    static constexpr int32_t escape = 1;
    static constexpr const char* cursorName = "cursormove.bmp";
    static constexpr const char* prompt = "Right click on hex to set destination&press ESC to cancel";

    // Takes the next handler number.
    explicit MoveInputHandler(int32_t unitId);

    std::string name() const override { return "MoveInputHandler"; }
    bool activate() override;
    bool handle(const InputEvent& event, std::shared_ptr<InputHandler>& pushOut, bool& pushFlag,
                std::string& popLabel) override;
    void deactivate() override;
    bool choosesOnMap() const override { return true; }

    const int32_t unitId;
    // Carried by the unit popups this handler opens, so that their choice comes back to it alone.
    const int32_t handlerNumber;
    std::shared_ptr<Unit> unit;

private:
    // A path from the unit to the hex, recorded for undo when `recorded`; false without a route.
    bool setDestination(const HexCoord& hex, bool recorded = true);
    void pursue(int32_t targetId);
    void onRightDown(int32_t x, int32_t y, std::shared_ptr<InputHandler>& pushOut, bool& pushFlag);
};

} // namespace vx
