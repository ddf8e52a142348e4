#pragma once

#include "offline/ScriptedCards.h"
#include "world/LocalGame.h"
#include "world/Orders.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class HexState;
class PathFinder;
class Unit;
class ViewReader;

// A simple computer player for a human seat of an offline game. From the player's own view of the
// game it writes that player's orders, as a client would submit them: on the first turn it chooses
// a deck of our cards; it plays the cards of its hand that the rules take (ScriptedCards), buys
// armed units it can afford, keeping the gold of a card it could aim but not yet pay, from its
// headquarters onto free starting hexes, sends its infantry to
// the nearest place it does not hold yet and every other unit towards the nearest enemy it sees,
// else the nearest enemy headquarters, routing around its own idle units. It sees only what the
// view holds and needs the game's map to be current. The same view, turn and seed always give the
// same orders.
class ScriptedPlayer {
public:
    ScriptedPlayer(uint32_t playerId, uint32_t seed)
        : playerId_(playerId), seed_(seed), descriptors_(std::make_shared<ScriptedCards::Descriptors>())
    {
    }
    // The players of one game read each card once, whoever looks at it first.
    ScriptedPlayer(uint32_t playerId, uint32_t seed, std::shared_ptr<ScriptedCards::Descriptors> descriptors)
        : playerId_(playerId), seed_(seed), descriptors_(std::move(descriptors))
    {
    }

    uint32_t playerId() const { return playerId_; }

    // The orders for the turn as text, from the player's view text (plain or compressed). False,
    // with the reason, when the view cannot be read.
    bool makeOrders(const std::string& viewText, int32_t turn, std::string& ordersText, std::string& error) const;
    // As above, from the view as the local game wrote it, read through reader. With finder, a path
    // finder over the current map, the routes are found by it: the players of one turn share one,
    // so the map is indexed once (each player sets its units to those of his view).
    bool makeOrders(const LocalGame::PlainView& view, ViewReader& reader, int32_t turn, std::string& ordersText,
                    std::string& error, PathFinder* finder = nullptr) const;
    // The orders for the turn from a restored view. None for a player who is not in the view or is
    // out of the game.
    Orders decide(HexState& view, int32_t turn) const;

    // Units bought in one turn at most.
    int32_t maxPurchasesPerTurn = 3;
    // Cards played in one turn at most.
    int32_t maxCardsPerTurn = 2;

private:
    // The orders from a view read for this turn alone, or the reason when it could not be read.
    bool ordersFrom(bool read, HexState& view, int32_t turn, std::string& ordersText, std::string& error,
                    PathFinder* finder) const;
    // decide, playing the cards on the view itself when the caller has no more use for it, routes
    // found by finder when there is one.
    Orders decide(HexState& view, int32_t turn, bool viewIsSpare, PathFinder* finder) const;
    // Buys with the gold beyond what is kept for cards.
    void buyUnits(HexState& game, int32_t kept, uint32_t& seed, int32_t& clientId, Orders& orders) const;
    // Orders for the units that were in the view (viewIds, sorted; at the places the cards left
    // them) and those bought this turn.
    void moveUnits(HexState& game, const std::vector<int32_t>& viewIds, uint32_t& seed, Orders& orders,
                   PathFinder* finder) const;

    uint32_t playerId_;
    uint32_t seed_;
    // The cards' descriptors as read on the first turn that looked at them.
    std::shared_ptr<ScriptedCards::Descriptors> descriptors_;
    // The units the player's headquarters sells, as read the first time, with the player as their
    // owner; none for a unit that cannot be read or cannot fight. Only looked at.
    mutable std::map<std::string, std::shared_ptr<const Unit>, std::less<>> samples_;
};

} // namespace vx
