/*
 * Registers the list of card codes and looks a code up by exact, case-sensitive linear search.
 */
#include "world/cards/CardCatalogue.h"

#include <algorithm>

namespace vx {

VX_DEFINE_PERSISTABLE(CardCatalogue)
VX_REGISTER_PERSISTABLE(CardCatalogue)

bool CardCatalogue::contains(const std::string& code) const
{
    return std::find(cards.begin(), cards.end(), code) != cards.end();
}

} // namespace vx
