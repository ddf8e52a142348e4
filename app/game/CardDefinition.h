#pragma once

#include "app/game/OrderInputHandler.h"
#include "brask/io/ObjectBinder.h"
#include "ui/WindowTexture.h"

#include <memory>
#include <string>

namespace vx {

// What the client needs to show and play one card: its picture, its small icon and the input
// that lets the player use it. Restored by name, "cards/" followed by the card's code.
class CardDefinition : public Persistable {
    VX_PERSISTABLE(CardDefinition)

public:
    template <BinderOf<CardDefinition> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("image", &CardDefinition::image).bind("icon", &CardDefinition::icon).bind("input", &CardDefinition::input);
    }

    CardDefinition() = default;

    // The definition of a card by its code. Codes reach the displays from decks and game states
    // sent by the server: only a plain name may become a definition name (traced otherwise). False,
    // with out empty, when there is no such definition.
    static bool restore(const std::string& code, std::shared_ptr<CardDefinition>& out);
    // The descriptor of the card's order maker; empty when the input or its maker is missing.
    std::shared_ptr<CardDesc> desc() const;

    std::shared_ptr<WindowTexture> icon;
    std::shared_ptr<WindowTexture> image;
    std::shared_ptr<OrderInputHandler> input;
};

} // namespace vx
