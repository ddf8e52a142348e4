#pragma once

#include "brask/InputHandler.h"

#include <cstdint>
#include <string>

namespace vx {

class Unit;

// The game view's keys, all but Ctrl acting only while a game is open: undo (Ctrl+Z) and redo
// (Ctrl+Y), the chat box (Enter, "/"), the grid (G), every unit's path while V is held, the units
// hidden while T is held, and a flight to the headquarters (Space).
class GameInputHandler : public InputHandler {
public:
    // Scan codes.
    static constexpr int32_t leftCtrl = 0x1D;
    static constexpr int32_t rightCtrl = 0x9D;
    static constexpr int32_t keyT = 0x14;
    static constexpr int32_t keyZ = 0x2C;
    static constexpr int32_t keyY = 0x15;
    static constexpr int32_t slash = 0x35;
    static constexpr int32_t enter = 0x1C;
    static constexpr int32_t keyG = 0x22;
    static constexpr int32_t keyV = 0x2F;
    static constexpr int32_t space = 0x39;
    // Where the camera flies to: this high, looking at the ground this far past the headquarters
    // toward the map's middle.
    static constexpr float headquartersViewHeight = 50.0f;
    static constexpr float headquartersViewLead = 20.0f;
    // Zooming out stops where the whole map is in view from the headquarters' view, at most here.
    static constexpr float highestZoomOut = 600.0f;

    std::string name() const override { return "GameInputHandler"; }
    bool handle(const InputEvent& event, std::shared_ptr<InputHandler>& pushOut, bool& pushFlag,
                std::string& popLabel) override;

    // Opens the chat box of the game's chat room with the text in its edit box; nothing without
    // a room or when the box cannot be restored.
    static void openChatBox(const std::string& text);
    // Sends the camera flying to the local player's headquarters, turned to look from it over the
    // map's middle, and answers it; nothing, and null, without one. From there zooming out goes as
    // high as it takes to see every hex of the map.
    static std::shared_ptr<Unit> centerCameraOnHeadquarters();

    bool pathsShown = false;
    // A new terrain shows its grid.
    bool gridShown = true;
    bool unitsHidden = false;
    bool ctrlHeld = false;

private:
    bool keyDown(int32_t scanCode);
    bool keyUp(int32_t scanCode);
};

} // namespace vx
