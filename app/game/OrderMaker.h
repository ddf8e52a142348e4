#pragma once

#include "app/game/OrderInputKind.h"
#include "brask/io/ObjectBinder.h"
#include "world/HexCoord.h"
#include "world/HexRegion.h"
#include "world/Order.h"
#include "world/cards/CardDesc.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace vx {

class HexMap;
class HexState;
class Player;

// What turns a card's inputs into its order: a card definition's input handler drives it. It
// charges the card, asks for the card's targets one at a time, shows each target's effect at once
// in the edit state, builds the card's order, and can take all of it back (cancel) and do it
// again (redo) for the undo stack. The card it plays (name and tray slot) is written when the
// player picks the card, so that the maker finds and takes that very card from the hand.
//
// The input handler calls, in order: start (false refuses the card; nothing is charged), then
// nextInput and, for hexes, getAllowedHexes; for each click validateHex/addHex or
// validateUnit/addUnit; once nextInput answers false, makeOrder; cancel when the input ends
// early or the order cannot be made. The undo stack then calls cancel and redo alternately.
//
// Each concrete maker registers its own class and binds its keys ("desc", its prompts); this
// base binds none.
class OrderMaker : public Persistable {
public:
    static constexpr const char* staticClassName = "OrderMaker";
    static void bindFields(ObjectBinder<OrderMaker>&) {}

    // Keeps the edit state and the map; a maker calls this first, then charges the card.
    virtual bool start(HexState* state, std::shared_ptr<HexMap> currentMap);
    // False once no more input is needed; else the kind (OrderInputKind) and prompt of the next.
    virtual bool nextInput(int32_t& kind, std::string& prompt);
    // Asked right after nextInput gave a hex input: fills the region with the hexes that would be
    // accepted; true when they are to be highlighted.
    virtual bool getAllowedHexes(HexRegion& region);
    // Whether the unit may be the next target; the refusal text in error.
    virtual bool validateUnit(int32_t unitId, std::string& error);
    // Takes the unit as the next target and shows its effect.
    virtual bool addUnit(int32_t unitId);
    virtual bool validateHex(const HexCoord& hex, std::string& error);
    virtual bool addHex(const HexCoord& hex);
    // The card's order from the targets, with the card's code and slot.
    virtual bool makeOrder(std::shared_ptr<Order>& out);
    // Refunds the card and takes the effects back; the targets are kept for redo.
    virtual void cancel() {}
    // Charges the card again and shows the kept targets' effects again.
    virtual void redo() {}
    // The card's descriptor (name, text, cost, rarity, duration, category for the card screens).
    virtual std::shared_ptr<CardDesc> getDesc() const = 0;

    // Set by start.
    HexState* editState = nullptr;
    std::shared_ptr<HexMap> map;
    // Set before start: the played card's code and hand slot.
    std::string cardName;
    int32_t cardSlot = 0;

protected:
    // The player the client acts as, and his record in the edit state (null when absent).
    static uint32_t localPlayerId();
    Player* localPlayer() const;

    // The charge of start: traces "charging player <id> <cost> gold to use <kind> card"; when the
    // local player has the gold, takes it and the card from the hand, refreshes the HUD and
    // answers true; otherwise changes nothing and answers false. The kind is the maker's word
    // ("buff", "heal", ...), never outside text.
    bool charge(const char* cardKind, int32_t cost);
    // The first part of cancel: traces "refunding player <id> <cost> gold for canceling <kind>
    // card", gives the card back to its slot and the gold back, and refreshes the HUD. Each maker
    // then takes its previews back.
    void refund(const char* cardKind, int32_t cost);
    // The charge of redo: the card leaves the hand again and the cost is taken when the gold
    // suffices (it always does when the undo stack ends every edit in progress first). The HUD is
    // the caller's to refresh, before or after its previews.
    void chargeAgain(int32_t cost);
    static void refreshHud();

    // "prompt (number/count)", of any length: the target being asked for and the card's count.
    static std::string countedPrompt(const std::string& prompt, size_t number, int32_t count);
    // Every hex of the map that validateHex accepts; true when there is at least one.
    bool allowedHexesOfMap(HexRegion& region);
};

} // namespace vx
