#pragma once

// Cards made for the card display tests, packed into the bench's archive beside the shipped ones:
// every rarity from -1 to 5, the durations and costs at their edges, and "InfantryHero", the card
// a freshly restored card detail shows.

#include "barpack/BarPacker.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vx::test {

struct FixtureCard {
    std::string code;
    std::string cardName;
    int32_t rarity;
    int32_t cost;
    int32_t duration;
    bool hero;
    std::string description;
};

inline const std::vector<FixtureCard>& fixtureCards()
{
    static const std::vector<FixtureCard> cards = {
        {"InfantryHero", "Infantry Hero", 3, 150, 1, true, "Leads from the front: units beside him hit harder."},
        {"fxCommon", "Plain 7-card", 0, 0, 0, false, "Keeps Its Case: 100% as Written."},
        {"fxUncommon", "Ünïcode name", 1, 5, -1, false, "Ünïcode text stays."},
        {"fxRare", "rare one", 2, 40, 3, false, "Three turns."},
        {"fxPremium", "premium", 4, 999, 2, true, "Two turns."},
        {"fxOdd", "odd rarity", 5, 10, 1, false, "Rarity five."},
        {"fxNegative", "negative rarity", -1, 10, 1, false, "Rarity minus one."},
    };
    return cards;
}

// A card definition of the code (the pictures of "barrage", a heal maker) and its descriptor.
inline std::vector<BarPacker::Member> cardMembers(const FixtureCard& card)
{
    const std::string definition = "A0\nobject CardDefinition {\n"
                                   "    image = defined windowvisuals/barrageCard;\n"
                                   "    icon = defined windowvisuals/barrageIcon;\n"
                                   "    input = object OrderInputHandler {\n"
                                   "        maker = object HealMaker { prompt = \"Pick\"; desc = defined cards/" +
        card.code + "Desc; }\n    }\n}\n";
    const std::string desc = "A0\nobject HealDesc {\n    count = 1;\n    value = 10;\n    cardName = \"" + card.cardName +
        "\";\n    cardDesc = \"" + card.description + "\";\n    duration = " + std::to_string(card.duration) +
        ";\n    cost = " + std::to_string(card.cost) + ";\n    hero = " + (card.hero ? "true" : "false") +
        ";\n    rarity = " + std::to_string(card.rarity) + ";\n    category = \"heal\";\n}\n";
    return {{"definitions/cards/" + card.code + ".bpf", definition},
        {"definitions/cards/" + card.code + "Desc.bpf", desc}};
}

inline std::vector<BarPacker::Member> fixtureCardMembers()
{
    std::vector<BarPacker::Member> members;
    for (const FixtureCard& card : fixtureCards())
        for (auto& member : cardMembers(card))
            members.push_back(std::move(member));
    return members;
}

} // namespace vx::test
