#pragma once

#include "brask/ui/HasSlots.h"
#include "brask/ui/Window.h"

#include <memory>

namespace vx {

// The command menu of the turn being edited: submit, surrender, undo, playback and buy, found
// among its descendants by those names when it is restored.
class OrderMenu : public Window, public has_slots {
    VX_PERSISTABLE(OrderMenu)

public:
    static void bindFields(ObjectBinder<OrderMenu>& b) { b.base<Window>(); }

    OrderMenu() = default;

    // Finds the five buttons; a definition missing one is refused.
    bool onRestored() override;
    // Enables or disables every command; the submit button stays disabled while the turn is
    // submitted.
    void setEnabled(bool enabled) override;

    std::shared_ptr<Window> submit;
    std::shared_ptr<Window> surrender;
    std::shared_ptr<Window> undo;
    std::shared_ptr<Window> playback;
    std::shared_ptr<Window> buy;
    // The turn has been submitted.
    bool submitted = false;
    // The menu was last disabled.
    bool disabled = false;
};

} // namespace vx
