#pragma once

#include "app/game/OrderInputHandler.h"
#include "brask/io/ObjectBinder.h"
#include "brask/ui/WindowTexture.h"

#include <memory>

namespace vx {

// What the client needs to show and play one card: its picture, its small icon and the input
// that lets the player use it. Restored by name, "cards/" followed by the card's code.
class CardDefinition : public Persistable {
    VX_PERSISTABLE(CardDefinition)

public:
    static void bindFields(ObjectBinder<CardDefinition>& b)
    {
        b.bind("image", &CardDefinition::image).bind("icon", &CardDefinition::icon).bind("input", &CardDefinition::input);
    }

    CardDefinition() = default;

    std::shared_ptr<WindowTexture> icon;
    std::shared_ptr<WindowTexture> image;
    std::shared_ptr<OrderInputHandler> input;
};

} // namespace vx
