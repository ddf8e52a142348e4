#pragma once

#include "app/game/OrderMaker.h"
#include "brask/InputHandler.h"
#include "brask/io/ObjectBinder.h"

#include <memory>
#include <string>

namespace vx {

// The input of playing a card, restored from the `input` key of the card's definition: it asks
// the player for what the card's maker needs.
class OrderInputHandler : public InputHandler, public Persistable {
    VX_PERSISTABLE(OrderInputHandler)

public:
    static void bindFields(ObjectBinder<OrderInputHandler>& b) { b.bind("maker", &OrderInputHandler::maker); }

    OrderInputHandler() = default;

    std::string name() const override { return "OrderInputHandler"; }
    bool handle(const InputEvent& event, std::shared_ptr<InputHandler>& pushOut, bool& pushFlag,
        std::string& popLabel) override;

    std::shared_ptr<OrderMaker> maker;
};

} // namespace vx
