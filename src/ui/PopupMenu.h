#pragma once

#include "ui/Font.h"
#include "ui/PopupMenuItem.h"
#include "brask/Signal.h"
#include "ui/TextButton.h"
#include "ui/Window.h"
#include "world/HexCoord.h"

#include <memory>
#include <vector>

namespace vx {

// A small column of text buttons opened next to a hex or a unit on the map, one per item, made
// from the "ui/popupBtn" definition and named by the item's id. A click is reported as
// `selection` and as an event of the virtual input device (so the active input handler gets it
// through its ordinary path); then the menu closes itself. Escape and clicks elsewhere are the
// opener's business.
class PopupMenu : public Window {
    VX_PERSISTABLE(PopupMenu)

public:
    static constexpr const char* buttonDefinition = "ui/popupBtn";

    static void bindFields(ObjectBinder<PopupMenu>& b);

    PopupMenu() = default;

    // Sizes the menu for every item and appends one button per item whose button restores.
    void setItems(const std::vector<PopupMenuItem>& items);
    // A click from a child whose name begins with a decimal number chooses that item; everything
    // else goes to the parent.
    void onCommand(int type, const std::string& commandName) override;

    const std::vector<std::shared_ptr<TextButton>>& getButtons() const { return buttons; }

    signal1<int> selection;
    HexCoord hex;
    int32_t context = 0;
    std::shared_ptr<Font> font;
    int32_t itemHeight = 0;
    int32_t itemWidth = 0;
    int32_t horizontalMargin = 0;
    int32_t verticalMargin = 0;

private:
    void choose(int id);

    std::vector<std::shared_ptr<TextButton>> buttons;
};

} // namespace vx
