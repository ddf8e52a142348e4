#include "app/screens/CardTray.h"

namespace vx {

VX_REGISTER_PERSISTABLE(CardTray)

void CardTray::setCards(const std::vector<PlayerCard>& hand)
{
    cards = hand;
}

} // namespace vx
