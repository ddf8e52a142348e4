#pragma once

#include "app/screens/UnitMenu.h"
#include "brask/HasSlots.h"
#include "ui/OverlayButton.h"
#include "ui/Window.h"

#include <cstdint>
#include <memory>

namespace vx {

// A command panel for one unit of the turn being edited: move it, cancel its orders, give it a
// priority target, and open or close its buy menu of the units it produces.
class UnitPanel : public Window, public has_slots {
    VX_PERSISTABLE(UnitPanel)

public:
    template <BinderOf<UnitPanel> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("move", &UnitPanel::move)
            .bind("cancel", &UnitPanel::cancel)
            .bind("target", &UnitPanel::target)
            .bind("buy", &UnitPanel::buy)
            .bind("menu", &UnitPanel::menu)
            .template base<Window>();
    }

    UnitPanel() = default;

    // Adds the parts the definition has and connects them; the menu starts closed.
    bool onRestored() override;
    // Passes the state on to the four buttons; disabling also closes an open menu.
    void setEnabled(bool enabled) override;
    // The "buy" button: opens the menu, with the items the viewed player's gold pays for, or
    // closes it.
    void onBuy() override;

    // The unit the buttons act on.
    void setUnit(int32_t id) { unitId = id; }

    // The buttons' handlers.
    void startMove();
    void clearOrders();
    void startTarget();
    // An item of the menu was clicked: the menu counts as closed.
    void onMenuChosen();

    std::shared_ptr<OverlayButton> move;
    std::shared_ptr<OverlayButton> cancel;
    std::shared_ptr<OverlayButton> target;
    std::shared_ptr<OverlayButton> buy;
    std::shared_ptr<UnitMenu> menu;
    int32_t unitId = 0;
    bool menuOpen = false;
    bool enabled = false;

private:
    void closeMenu();
};

} // namespace vx
