#pragma once

#include "brask/InputHandler.h"
#include "world/HexRegion.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class Unit;

// Placement of a bought unit: the allowed hexes are marked on the terrain and a left click on one
// of them puts the unit there, as a purchase order of the turn and one undo record; the new unit
// is then selected. Leaving the handler any other way (Escape, a right click, a pop of the stack
// below it) cancels the purchase and gives the gold back.
class PlaceUnitHandler : public InputHandler {
public:
    static constexpr int32_t escape = 1;
    static constexpr const char* cursorName = "cursorplace.bmp";
    // Placed units face this direction.
    static constexpr int32_t placedOrientation = 3;

    PlaceUnitHandler(std::shared_ptr<Unit> unit, int32_t sellerId, HexRegion allowed)
        : unit(std::move(unit)), sellerId(sellerId), allowed(std::move(allowed))
    {
    }

    std::string name() const override { return "PlaceUnitHandler"; }
    bool activate() override;
    bool handle(const InputEvent& event, std::shared_ptr<InputHandler>& pushOut, bool& pushFlag,
                std::string& popLabel) override;
    void deactivate() override;

    std::shared_ptr<Unit> unit;
    const int32_t sellerId;
    const HexRegion allowed;
    // The overlay ids of the marked hexes.
    std::vector<int> placementOverlay;
    bool placed = false;

private:
    void place(int32_t x, int32_t y, std::shared_ptr<InputHandler>& pushOut, bool& pushFlag, std::string& popLabel);
};

} // namespace vx
