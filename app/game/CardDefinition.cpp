/*
 * Loads a card's definition from its code and reaches the card's descriptor through the
 * definition's input and that input's maker.
 */
#include "app/game/CardDefinition.h"

#include "app/game/OrderMaker.h"
#include "brask/Trace.h"
#include "brask/io/PersistableFactory.h"
#include "world/cards/CardDesc.h"

namespace vx {

VX_DEFINE_PERSISTABLE(CardDefinition)
VX_REGISTER_PERSISTABLE(CardDefinition)

bool CardDefinition::restore(const std::string& code, std::shared_ptr<CardDefinition>& out)
{
    out.reset();
    if (!CardDesc::isValidCode(code)) {
        // The code comes from outside: traced as text, never as a format.
        Trace::print("invalid card code %s", code.c_str());
        return false;
    }
    // The object is restored into a local first, so out stays empty even if a failing restore
    // leaves something behind.
    std::shared_ptr<CardDefinition> made;
    if (!PersistableFactory::instance()->restore("cards/" + code, made) || !made)
        return false;
    out = std::move(made);
    return true;
}

std::shared_ptr<CardDesc> CardDefinition::desc() const
{
    if (!input || !input->maker)
        return nullptr;
    return input->maker->getDesc();
}

} // namespace vx
