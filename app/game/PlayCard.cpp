/*
 * Starts the play of a card by loading its definition and pushing that definition's input handler.
 * No gold is taken here; the charge comes later, when the maker is started.
 */
#include "app/game/PlayCard.h"

#include "app/game/CardDefinition.h"
#include "app/game/GameStateFunctions.h"
#include "brask/InputHandlerStack.h"
#include "brask/Trace.h"
#include "brask/io/PersistableFactory.h"
#include "world/cards/CardDesc.h"

#include <utility>

namespace vx {

PlayCard::PlayCard(std::string cardName, int slot)
    : cardName_(std::move(cardName))
    , slot_(slot)
{
}

bool PlayCard::can() const
{
    return canPlayCard();
}

ActOutcome PlayCard::act()
{
    // Only a plain name may name a definition.
    if (!CardDesc::isValidCode(cardName_)) {
        Trace::print("card name is not a plain name");
        return ActOutcome::refused;
    }
    std::shared_ptr<CardDefinition> definition;
    if (!PersistableFactory::instance()->restore("cards/" + cardName_, definition) || !definition ||
        !definition->input)
        return ActOutcome::refused;
    // An input without a maker is still pushed. Where there is one, name and slot are written
    // before the push, because the maker's charge removes the card by that slot.
    if (definition->input->maker) {
        definition->input->maker->cardName = cardName_;
        definition->input->maker->cardSlot = slot_;
    }
    InputHandlerStack::instance()->pushHandler(definition->input);
    return ActOutcome::done;
}

} // namespace vx
