#pragma once

#include "brask/io/ObjectBinder.h"
#include "brask/io/PersistableFactory.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vx {

// What a card does and costs, and how the collection and deck screens show it: the definition
// "cards/<code>Desc", one class per card kind. Card objects carry only their code and targets;
// every application reads its descriptor anew.
class CardDesc : public Persistable {
    VX_PERSISTABLE(CardDesc)

public:
    static constexpr std::array<std::string_view, 11> categories{"discountUnits", "buffedUnits", "heal",
        "mercenaries", "heroes", "damageArmor", "movementTransport", "visionRange", "superBuffs", "debuffs",
        "special"};
    // Copies a deck may hold of one card.
    static constexpr int maxCopies = 3;
    static constexpr int maxHeroCopies = 1;

    static void bindFields(ObjectBinder<CardDesc>& b);

    static bool isCategory(std::string_view name);
    // Card codes arrive in orders texts and game states from outside: only a plain name (letters,
    // digits, "_" and "-", no folder) may become a definition name.
    static bool isValidCode(std::string_view code);
    // "cards/" + code + "Desc"; empty for a code that is not a plain name.
    static std::string definitionName(std::string_view code);
    // Whether the code names a descriptor file at all, readable or not.
    static bool isDefined(std::string_view code);

    // The descriptor of a card as the kind's class D. False, with out left empty, for a code that
    // is not a plain name, a definition that is missing or broken or of another class, or a
    // category outside the list.
    template <class D>
    static bool restore(std::string_view code, std::shared_ptr<D>& out)
    {
        out.reset();
        const std::string name = definitionName(code);
        if (name.empty()) {
            refuseCode(code);
            return false;
        }
        std::shared_ptr<D> made;
        if (!PersistableFactory::instance()->restore(name, made) || !made)
            return false;
        out = std::move(made);
        return true;
    }

    // A definition without a known category is invalid.
    bool onRestored() override;

    // The card displays' texts: the cost ("%dg"), the duration ("Permanent", "Duration: %d turn",
    // "Duration: %d turns") and the name of the rarity visual ("common" for an unknown rarity).
    std::string costText() const;
    std::string durationText() const;
    std::string rarityName() const;
    int deckLimit() const { return hero ? maxHeroCopies : maxCopies; }

    std::string cardName;
    std::string cardDesc;
    int32_t duration = 0;
    int32_t cost = 0;
    bool hero = false;
    int32_t rarity = 0;
    std::string category;

private:
    static void refuseCode(std::string_view code);
};

} // namespace vx
