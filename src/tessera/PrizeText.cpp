/*
 * Composes the short texts that describe a prize and a price. prizeText collects a phrase for each
 * part that is set, in a fixed order, and joins them at the end, so separators stand only between
 * phrases. costText builds its text directly from the two amounts.
 */
#include "tessera/PrizeText.h"

#include <vector>

namespace vx {

namespace {

// The noun brings its own leading space: 1 and " Pack" give "1 Pack", 3 gives "3 Packs". Every
// number but 1 takes the plural.
std::string counted(int number, const char* noun)
{
    std::string text = std::to_string(number) + noun;
    if (number != 1)
        text += 's';
    return text;
}

} // namespace

std::string prizeText(const PrizeRecord& prize, bool multiLine)
{
    std::vector<std::string> parts;
    if (prize.cash != 0)
        parts.push_back(std::string("$").append(std::to_string(prize.cash)).append(" Cash!"));
    if (prize.packs != 0)
        parts.push_back(counted(prize.packs, " Pack"));
    // Cards are not grouped: the same code twice gives two phrases.
    for (const std::string& code : prize.cards)
        parts.push_back(code + " Card");
    if (prize.points != 0)
        parts.push_back(counted(prize.points, " Point"));
    if (prize.proPoints != 0)
        parts.push_back(counted(prize.proPoints, " Pro Point"));
    // The id decides; a tournament name without an id is not shown.
    if (prize.tournamentId != 0)
        parts.push_back("Entry into " + prize.tournamentName);
    if (prize.deckSlots != 0)
        parts.push_back(counted(prize.deckSlots, " Deck Slot"));
    // The ending is added after counting so that the plural s lands on "second".
    if (prize.reserveTime != 0)
        parts.push_back(counted(prize.reserveTime, " second") + " of Reserve Time");
    if (prize.xp != 0)
        parts.push_back(std::to_string(prize.xp) + " Experience");
    if (prize.qualification)
        parts.push_back("Q");
    if (!prize.custom.empty())
        parts.push_back(prize.custom);

    const char* separator = multiLine ? "\r\n" : ", ";
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            text += separator;
        text += parts[i];
    }
    return text;
}

std::string costText(int pointCost, int packCost)
{
    // Without this case two zeros would give an empty text.
    if (pointCost == 0 && packCost == 0)
        return "free";
    std::string text;
    if (pointCost != 0)
        text = std::to_string(pointCost) + "pts";
    if (packCost != 0) {
        if (pointCost != 0)
            text += ", ";
        text += std::to_string(packCost) + "pks";
    }
    return text;
}

} // namespace vx
