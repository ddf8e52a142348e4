#pragma once

#include "world/Order.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vx {

class Unit;

// A card played from a player's hand: an order whose effect and cost come from its descriptor
// "cards/<cardCode>Desc", read anew at every application. Every kind runs the same frame: restore
// the descriptor, check the targets, check the hand, pay, take the card from the hand, act. A
// refused card is cancelled with a message to its player and the turn goes on; only a broken
// descriptor (or a hand that changed under the card) stops the turn's orders.
class Card : public Order {
public:
    static constexpr const char* staticClassName = "Card";
    // Each kind binds its own keys, then these.
    static void bindFields(ObjectBinder<Card>& b)
    {
        b.bind("cardCode", &Card::cardCode).bind("cardSlot", &Card::cardSlot);
    }

    // True when the turn goes on (the card took effect or was cancelled with a message).
    virtual bool apply(uint32_t playerId, HexState& state, UnitIdMap& ids, PlaybackEvents& events,
                       KillList& kills, uint32_t& seed) = 0;

    // Whether the player's hand holds a card of this code in this card's slot (the first card of
    // the slot counts, as it is the one taken from the hand).
    bool isInHand(const HexState& state, uint32_t playerId) const;

    std::string cardCode;
    int32_t cardSlot = -1; // no slot: a card that names none is in no hand

protected:
    enum class Payment {
        Paid,      // paid and out of the hand: act now
        Cancelled, // a message went to the player: return true
        Failed,    // the hand lost the card between the check and the removal: return false
    };
    // The texts of a kind's refused payment; an empty error-log text sends only file and line.
    struct PaymentTexts {
        const char* errorLog;
        const char* cancelMessage;
    };

    // Checks the hand, takes the cost and removes the card from the hand. A card that is not in
    // the hand is cancelled before anything is paid.
    Payment pay(uint32_t playerId, HexState& state, int32_t cost, const PaymentTexts& texts,
                PlaybackEvents& events) const;
    // Appends the message for the player (tick 0) and answers true, the result of a cancelled card.
    static bool cancel(PlaybackEvents& events, uint32_t playerId, const std::string& message);
    // The same, with the message written to the trace first.
    static bool cancelTraced(PlaybackEvents& events, uint32_t playerId, const std::string& message);
    // The unit a card names, by the id the player saw; null when it is gone or was cancelled.
    static std::shared_ptr<Unit> findUnit(const HexState& state, const UnitIdMap& ids, int32_t seenId);
};

} // namespace vx
