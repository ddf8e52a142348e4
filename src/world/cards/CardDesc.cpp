/*
 * Turns card codes into definition names, checks restored descriptors and builds the texts the
 * card displays show. A code passes isValidCode before definitionName builds a name from it, and
 * an empty name tells the callers that the code was refused.
 */
#include "world/cards/CardDesc.h"

#include "brask/Trace.h"
#include "brask/io/ArchiveManager.h"
#include "brask/io/ResourceName.h"

#include <algorithm>

namespace vx {

VX_DEFINE_PERSISTABLE(CardDesc)
VX_REGISTER_PERSISTABLE(CardDesc)

void CardDesc::bindFields(ObjectBinder<CardDesc>& b)
{
    b.bind("cardName", &CardDesc::cardName)
        .bind("cardDesc", &CardDesc::cardDesc)
        .bind("duration", &CardDesc::duration)
        .bind("cost", &CardDesc::cost)
        .bind("hero", &CardDesc::hero)
        .bind("rarity", &CardDesc::rarity)
        .bind("category", &CardDesc::category);
}

bool CardDesc::isCategory(std::string_view name)
{
    return std::find(categories.begin(), categories.end(), name) != categories.end();
}

bool CardDesc::isValidCode(std::string_view code)
{
    // The slash is tested separately, so a code such as "a/b" cannot name a definition in a folder
    // below "cards/".
    return code.find('/') == std::string_view::npos && ResourceName::isValidName(code);
}

std::string CardDesc::definitionName(std::string_view code)
{
    if (!isValidCode(code))
        return {};
    return "cards/" + std::string(code) + "Desc";
}

bool CardDesc::isDefined(std::string_view code)
{
    const std::string name = definitionName(code);
    // The empty name is ruled out first, so the archive is not asked about a refused code.
    return !name.empty() && ArchiveManager::instance()->hasDefinition(name);
}

void CardDesc::refuseCode(std::string_view code)
{
    // The code comes from outside: traced as text, never as a format.
    Trace::print("invalid card code %s", std::string(code).c_str());
}

bool CardDesc::onRestored()
{
    // An empty category, the default when the definition names none, is not in the list and fails
    // too.
    if (isCategory(category))
        return true;
    Trace::print("invalid card category %s", category.c_str());
    return false;
}

std::string CardDesc::costText() const
{
    return std::to_string(cost) + "g";
}

std::string CardDesc::durationText() const
{
    if (duration <= 0)
        return "Permanent";
    // 1 gives "Duration: 1 turn", 2 gives "Duration: 2 turns"; zero and negative values have
    // already returned "Permanent".
    return "Duration: " + std::to_string(duration) + (duration == 1 ? " turn" : " turns");
}

std::string CardDesc::rarityName() const
{
    static constexpr const char* names[] = {"common", "uncommon", "rare", "ultraRare", "premium"};
    // Keeps the index inside the table: 4 gives "premium", while 5 and -1 fall back to "common".
    if (rarity < 0 || rarity >= static_cast<int32_t>(std::size(names)))
        return names[0];
    return names[rarity];
}

} // namespace vx
