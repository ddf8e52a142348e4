#pragma once

#include "world/Order.h"
#include "world/cards/CardDesc.h"
#include "world/UnitType.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace vx {

class Unit;

// A card played from a player's hand: an order whose effect and cost come from its descriptor
// "cards/<cardCode>Desc", read anew at every application. Every kind runs the same frame: restore
// the descriptor, check the targets, check the hand, pay, take the card from the hand, act. A
// refused card is cancelled with a message to its player and the turn goes on; only a broken
// descriptor (or a hand that changed under the card) stops the turn's orders; a code that names no
// descriptor cancels only its card.
class Card : public Order {
public:
    static constexpr const char* staticClassName = "Card";
    // Each kind binds its own keys, then these.
    template <BinderOf<Card> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("cardCode", &Card::cardCode).bind("cardSlot", &Card::cardSlot);
    }

    // Whether the player's hand holds a card of this code in this card's slot (the first card of
    // the slot counts, as it is the one taken from the hand).
    bool isInHand(const HexState& state, uint32_t playerId) const;

    std::string cardCode;
    int32_t cardSlot = -1; // no slot: a card that names none is in no hand

protected:
    // The texts of a kind's refused payment; an empty error-log text sends only file and line.
    struct PaymentTexts {
        const char* errorLog;
        const char* cancelMessage;
    };

    // The card's descriptor, once the hand is known to hold the card. A code that names no
    // descriptor cancels only this card, with a message to its player; a descriptor that exists but
    // cannot be read stops the turn. False when the card goes no further, with result holding
    // what apply answers.
    template <class D>
    bool describe(uint32_t playerId, const HexState& state, PlaybackEvents& events, std::shared_ptr<D>& desc,
                  bool& result) const
    {
        result = true;
        if (!isInHand(state, playerId)) {
            cancelTraced(events, playerId, "player doesn't have card to use");
            return false;
        }
        if (CardDesc::restore(cardCode, desc))
            return true;
        if (CardDesc::isDefined(cardCode)) {
            result = false;
            return false;
        }
        cancelUnknown(events, playerId);
        return false;
    }
    // Checks the hand, takes the cost and removes the card from the hand; true when the card may
    // act. Otherwise result holds what apply answers: true when the card was cancelled with a
    // message (a card that is not in the hand is cancelled before anything is paid), false when the
    // hand lost the card between the check and the removal.
    bool pay(uint32_t playerId, HexState& state, int32_t cost, const PaymentTexts& texts, PlaybackEvents& events,
             bool& result) const;
    // Appends the message for the player (tick 0) and answers true, the result of a cancelled card.
    static bool cancel(PlaybackEvents& events, uint32_t playerId, const std::string& message);
    // The message and trace line for a card whose code names no descriptor.
    void cancelUnknown(PlaybackEvents& events, uint32_t playerId) const;
    // The same, with the message written to the trace first.
    static bool cancelTraced(PlaybackEvents& events, uint32_t playerId, const std::string& message);
    // Whether a descriptor with the flags air, ground, infantry and buildings lets the player pick
    // a unit of this type.
    template <class D>
    static bool pickable(const D& desc, UnitType type)
    {
        return acceptsUnitType(type, desc.air, desc.ground, desc.infantry, desc.buildings);
    }
    // More targets than the descriptor's count allows.
    static bool tooMany(size_t targets, int32_t count) { return targets > static_cast<size_t>(std::max(count, 0)); }
    // The unit a card names, by the id the player saw; null when it is gone or was cancelled.
    static std::shared_ptr<Unit> findUnit(const HexState& state, const UnitIdMap& ids, int32_t seenId);
};

} // namespace vx
