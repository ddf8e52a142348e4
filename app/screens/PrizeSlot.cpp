/*
 * Shows one prize as a picture, a kind name, an amount line and, for a card, the card view.
 * setPrize switches all four together, so a slot can be filled again without keeping parts of the
 * previous prize. pictureOf and kindName supply the picture and name for a kind, and onRestored
 * attaches the children before setting the empty prize.
 */
#include "app/screens/PrizeSlot.h"

namespace vx {

VX_DEFINE_PERSISTABLE(PrizeSlot)
VX_REGISTER_PERSISTABLE(PrizeSlot)

void PrizeSlot::bindFields(ObjectBinder<PrizeSlot>& b)
{
    b.bind("none", &PrizeSlot::none)
        .bind("deckSlot", &PrizeSlot::deckSlot)
        .bind("pack", &PrizeSlot::pack)
        .bind("points", &PrizeSlot::points)
        .bind("proPoints", &PrizeSlot::proPoints)
        .bind("reserveTime", &PrizeSlot::reserveTime)
        .bind("tournament", &PrizeSlot::tournament)
        .bind("xp", &PrizeSlot::xp)
        .bind("cash", &PrizeSlot::cash)
        .bind("label", &PrizeSlot::label)
        .bind("count", &PrizeSlot::count)
        .bind("card", &PrizeSlot::card)
        .base<Window>();
}

bool PrizeSlot::onRestored()
{
    if (label)
        addChild(false, label);
    addChild(false, count);
    addChild(false, card);
    // Blanks the texts and closes the card view, so nothing written in the definition passes for a
    // prize before the first real setPrize.
    setPrize("", PrizeSlotKind::none, 0);
    return Window::onRestored();
}

// Cards have no picture of their own and share the one for none, as does a value outside the enum.
// The result refers to a member, so it must not outlive the slot.
const std::shared_ptr<WindowVisual>& PrizeSlot::pictureOf(PrizeSlotKind kind) const
{
    switch (kind) {
    case PrizeSlotKind::deckSlot: return deckSlot;
    case PrizeSlotKind::pack: return pack;
    case PrizeSlotKind::points: return points;
    case PrizeSlotKind::proPoints: return proPoints;
    case PrizeSlotKind::reserveTime: return reserveTime;
    case PrizeSlotKind::tournament: return tournament;
    case PrizeSlotKind::xp: return xp;
    case PrizeSlotKind::cash: return cash;
    case PrizeSlotKind::none:
    case PrizeSlotKind::card: break;
    }
    return none;
}

std::string PrizeSlot::kindName(PrizeSlotKind kind)
{
    switch (kind) {
    case PrizeSlotKind::deckSlot: return "Deck slots";
    case PrizeSlotKind::pack: return "Packs";
    case PrizeSlotKind::points: return "Points";
    case PrizeSlotKind::proPoints: return "Pro points";
    case PrizeSlotKind::reserveTime: return "Reserve time";
    case PrizeSlotKind::tournament: return "Tournament entry";
    case PrizeSlotKind::xp: return "Experience";
    case PrizeSlotKind::cash: return "Cash";
    case PrizeSlotKind::none:
    case PrizeSlotKind::card: break;
    }
    return {};
}

void PrizeSlot::setPrize(const std::string& cardCode, PrizeSlotKind kind, int amount)
{
    setVisual(pictureOf(kind));
    if (label)
        label->text = kindName(kind);
    const bool showsCard = kind == PrizeSlotKind::card;
    if (card) {
        // setCard is tried only for a card prize. If it refuses the code, the else branch closes
        // the view, so a card from an earlier prize does not stay on show.
        if (showsCard && card->setCard(cardCode)) {
            card->setShown(true, false);
        } else {
            // Events queued earlier are dropped first, so they do not compete with the close.
            card->clearPendingEvents();
            card->executeEvent("close");
        }
    }
    if (count) {
        std::string line;
        // Cash of 25 reads "25$" and 3 packs read "3"; for none and for a card the line is
        // emptied, whatever the amount.
        if (kind == PrizeSlotKind::cash)
            line = std::to_string(amount) + "$";
        else if (kind != PrizeSlotKind::none && !showsCard)
            line = std::to_string(amount);
        count->text = line;
    }
}

} // namespace vx
