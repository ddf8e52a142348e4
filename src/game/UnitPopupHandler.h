#pragma once

#include "brask/InputHandler.h"
#include "world/HexCoord.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class HexState;
class PopupMenu;
class WindowManager;
class World;

// Asks the player which of several units under a click he meant (and, for path entry, whether
// he meant the hex): a popup menu over the first unit's model. The choice comes back to the
// handler that asked as an input event (9: unit and requester, 10: the hex) at the next poll;
// this handler lets every event through. A press of Escape or of a mouse button that reaches
// it ends it, the popup closed without a choice.
class UnitPopupHandler : public InputHandler {
public:
    static constexpr const char* popupDefinition = "ui/popup";
    static constexpr int32_t escape = 1;

    UnitPopupHandler(std::vector<int32_t> unitIds, int32_t requesterId, const HexState& state, World& world,
                     WindowManager& windows);

    std::string name() const override { return "UnitPopupHandler"; }
    // Also offers the hex itself, as the last item "Hex".
    void setHex(const HexCoord& value)
    {
        hex = value;
        hasHex = true;
    }
    // Opens the popup; false (the handler is dropped) when it cannot be made or the first unit
    // has no model in the world.
    bool activate() override { return openPopup(); }
    bool handle(const InputEvent& event, std::shared_ptr<InputHandler>& pushOut, bool& pushFlag,
                std::string& popLabel) override;
    void deactivate() override;
    bool choosesOnMap() const override { return true; }

    std::shared_ptr<PopupMenu> popup;
    std::vector<int32_t> unitIds;
    bool hasHex = false;
    HexCoord hex;
    int32_t requesterId = 0;

private:
    bool openPopup();

    const HexState& state_;
    World& world_;
    WindowManager& windows_;
};

} // namespace vx
