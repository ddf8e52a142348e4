#pragma once

#include "brask/InputHandler.h"

#include <memory>
#include <string>

namespace vx {

class Unit;

// On the stack while a unit is selected: shows the unit's panels and marks the label "selected";
// with `showOrders` (one of the local player's units) it also opens the orders panel and, for a
// unit that can move, starts path entry above itself, as long as the turn takes orders (canOrder):
// otherwise the unit is only shown.
class UnitSelectedHandler : public InputHandler {
public:
    static constexpr int32_t escape = 1;

    UnitSelectedHandler(bool showOrders, std::shared_ptr<Unit> unit) : showOrders(showOrders), unit(std::move(unit)) {}

    std::string name() const override { return "UnitSelectedHandler"; }
    bool activate() override;
    // Escape ends the selection; everything else is left to the handlers below.
    bool handle(const InputEvent& event, std::shared_ptr<InputHandler>& pushOut, bool& pushFlag,
                std::string& popLabel) override;
    void deactivate() override;

    bool showOrders;
    std::shared_ptr<Unit> unit;
};

} // namespace vx
