/*
 * Spreads one prize record over the dialog's slots, cards first and then the amounts that are not
 * zero. onRestored collects the slots and fill hands them out in turn through nextSlot, so
 * setPrizes has to come after the restore: with no slots collected, fill drops every prize.
 */
#include "app/screens/PrizesDlg.h"

#include "ui/DialogKeys.h"
#include "ui/WindowCommandType.h"

namespace vx {

VX_DEFINE_PERSISTABLE(PrizesDlg)
VX_REGISTER_PERSISTABLE(PrizesDlg)

bool PrizesDlg::onRestored()
{
    findChild("awardedFor", awardedFor);
    // Emptied first, so restoring again does not list the same slots twice.
    slots.clear();
    for (int i = 0; i < 4; ++i) {
        std::shared_ptr<PrizeSlot> slot;
        findChild("slot" + std::to_string(i), slot);
        // A missing slot is left out, not stored as null, so fill needs no null test; without
        // slot1, the second prize goes to slot2.
        if (slot)
            slots.push_back(slot);
    }
    return Window::onRestored();
}

void PrizesDlg::fill(const std::string& cardCode, PrizeSlotKind kind, int amount)
{
    // Prizes beyond the last slot are not shown: with four slots, three cards, packs and points,
    // the points are left out.
    if (nextSlot >= slots.size())
        return;
    slots[nextSlot++]->setPrize(cardCode, kind, amount);
}

void PrizesDlg::setPrizes(const PrizeRecord& prize, const std::string& reason)
{
    if (awardedFor)
        awardedFor->text = reason;
    for (const std::string& code : prize.cards)
        fill(code, PrizeSlotKind::card, 0);
    // The order decides which amounts get a slot when there are too few. A tournament id becomes
    // the amount 1, so the slot shows one entry and not the id.
    const std::pair<int, PrizeSlotKind> amounts[] = {{prize.packs, PrizeSlotKind::pack},
        {prize.points, PrizeSlotKind::points}, {prize.proPoints, PrizeSlotKind::proPoints},
        {prize.reserveTime, PrizeSlotKind::reserveTime}, {prize.tournamentId != 0 ? 1 : 0, PrizeSlotKind::tournament},
        {prize.xp, PrizeSlotKind::xp}, {prize.cash, PrizeSlotKind::cash}};
    for (const auto& [amount, kind] : amounts)
        if (amount != 0)
            fill("", kind, amount);
}

bool PrizesDlg::onKeyDown(const InputEvent& event)
{
    if (event.a == dialogkeys::enter || event.a == dialogkeys::escape)
        close();
    // Returned for every key, including those that do not close the dialog.
    return true;
}

void PrizesDlg::onCommand(int type, const std::string& childName)
{
    if (type == WindowCommandType::click && childName == "close") {
        close();
        return;
    }
    Window::onCommand(type, childName);
}

} // namespace vx
