#include "OfflineFixture.h"

#include "offline/OfflineGame.h"
#include "offline/ScriptedPlayer.h"

#include "world/BuyUnitOrder.h"
#include "world/HexPlayback.h"
#include "world/PlaybackMessage.h"
#include "world/SetDeckOrder.h"
#include "world/UnitOrder.h"
#include "world/cards/Card.h"
#include "world/cards/CardDesc.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

using vx::BuyUnitOrder;
using vx::HexState;
using vx::OfflineGame;
using vx::ScriptedPlayer;
using vx::UnitOrder;

namespace {

// A duel set up with seed 5; player 1's view of the set-up.
class ScriptedPlayerTest : public vx::test::OfflineFixture {
protected:
    void SetUp() override
    {
        OfflineFixture::SetUp();
        OfflineGame::Settings settings;
        settings.map = "duel";
        settings.seed = 5;
        settings.turnLimit = 5;
        std::string error;
        ASSERT_TRUE(game.start(settings, error)) << error;
        ASSERT_FALSE(game.turns().front().views.empty());
        view = game.turns().front().views.front().viewText;
    }

    std::string ordersOf(const ScriptedPlayer& player, const std::string& viewText, int32_t turn)
    {
        std::string text;
        std::string error;
        EXPECT_TRUE(player.makeOrders(viewText, turn, text, error)) << error;
        return text;
    }

    // The messages of the turn's playback to the player.
    static std::vector<std::string> messagesTo(const vx::OfflineTurn& turn, int32_t playerId)
    {
        vx::HexPlayback playback;
        EXPECT_TRUE(vx::DocumentText::read(turn.playbackText, playback));
        std::vector<std::string> texts;
        for (const auto& event : playback.events) {
            if (auto m = std::dynamic_pointer_cast<vx::PlaybackMessage>(event); m && m->playerId == playerId)
                texts.push_back(m->message);
        }
        return texts;
    }

    OfflineGame game;
    std::string view;
};

} // namespace

// The first orders buy armed units the player can pay for from his headquarters onto free hexes
// of his starting region, and send every bought unit on a path that starts next to it.
TEST_F(ScriptedPlayerTest, FirstOrdersBuyWhatTheHeadquartersSells)
{
    HexState state = stateOf(view);
    const vx::Player* me = state.findPlayer(1);
    ASSERT_NE(me, nullptr);
    vx::PlayerSlot slot;
    ASSERT_TRUE(vx::currentMap()->findSlot(me->location, slot));

    const vx::Orders orders = ScriptedPlayer(1, 9).decide(state, 1);
    int32_t spent = 0;
    std::set<vx::HexCoord> hexes;
    std::map<int32_t, vx::HexCoord> bought;
    std::set<int32_t> moved;
    int decks = 0;
    for (const auto& order : orders.orders) {
        if (const auto* buy = dynamic_cast<const BuyUnitOrder*>(order.get())) {
            EXPECT_EQ(buy->sellerId, me->hqId);
            EXPECT_TRUE(slot.region.contains(buy->position));
            EXPECT_TRUE(hexes.insert(buy->position).second);
            std::shared_ptr<vx::Unit> sample;
            ASSERT_TRUE(vx::PersistableFactory::instance()->restore(buy->unitDef, sample));
            ASSERT_NE(sample->weapon, nullptr);
            EXPECT_NE(sample->weapon->name, "none");
            spent += sample->cost;
            bought[buy->unitId] = buy->position;
        } else if (const auto* deck = dynamic_cast<const vx::SetDeckOrder*>(order.get())) {
            // One card of every kind, each a card of the catalogue.
            EXPECT_EQ(deck->deck.size(), 9u);
            std::set<std::string> kinds;
            for (const std::string& code : deck->deck) {
                std::shared_ptr<vx::CardDesc> desc;
                ASSERT_TRUE(vx::CardDesc::restore(code, desc)) << code;
                kinds.insert(desc->getClassName());
            }
            EXPECT_EQ(kinds.size(), 9u);
            ++decks;
        } else if (const auto* move = dynamic_cast<const UnitOrder*>(order.get())) {
            ASSERT_TRUE(bought.contains(move->unitId)) << "the set-up gives no other unit that moves";
            ASSERT_FALSE(move->path.empty());
            EXPECT_EQ(vx::HexCoord::distance(bought[move->unitId], move->path.front()), 1);
            moved.insert(move->unitId);
        } else {
            ADD_FAILURE() << order->getClassName();
        }
    }
    EXPECT_FALSE(bought.empty());
    EXPECT_LE(bought.size(), 3u);
    EXPECT_LE(spent, me->gold);
    EXPECT_EQ(moved.size(), bought.size());
    EXPECT_EQ(decks, 1) << "the deck is chosen on the first turn";
    const vx::Orders later = ScriptedPlayer(1, 9).decide(state, 2);
    EXPECT_TRUE(std::none_of(later.orders.begin(), later.orders.end(), [](const auto& order) {
        return dynamic_cast<const vx::SetDeckOrder*>(order.get()) != nullptr;
    }));
}

// The turn accepts the orders: every purchase stands on its hex without a refusal, and the units
// walk their paths in the turns after.
TEST_F(ScriptedPlayerTest, TurnsAcceptTheOrdersAndUnitsMove)
{
    std::string error;
    ASSERT_TRUE(game.playTurn(error)) << error;
    const vx::OfflineTurn& first = game.turns().back();
    ASSERT_EQ(first.orders.size(), 2u);
    for (const auto& [player, text] : first.orders) {
        SCOPED_TRACE(testing::Message() << "player " << player);
        vx::Orders orders;
        ASSERT_TRUE(vx::DocumentText::read(text, orders));
        HexState after = stateOf(first.stateText);
        size_t buys = 0;
        for (const auto& order : orders.orders) {
            if (const auto* buy = dynamic_cast<const BuyUnitOrder*>(order.get())) {
                ++buys;
                const bool standsThere = std::any_of(after.units.begin(), after.units.end(), [&](const auto& unit) {
                    return unit->playerId == player && "units/" + unit->name == buy->unitDef;
                });
                EXPECT_TRUE(standsThere) << buy->unitDef;
            }
        }
        EXPECT_GT(buys, 0u);
        size_t owned = 0;
        for (const auto& unit : after.units)
            owned += unit->playerId == player ? 1 : 0;
        EXPECT_EQ(owned, buys + 1) << "headquarters and the bought units";
        EXPECT_EQ(messagesTo(first, static_cast<int32_t>(player)), std::vector<std::string>{});
    }

    // Positions of the mobile units after turn 1 and after turn 2: someone walked.
    const auto positions = [&](const vx::OfflineTurn& turn) {
        std::map<int32_t, vx::HexCoord> where;
        for (const auto& unit : stateOf(turn.stateText).units) {
            if (!unit->stationary && unit->playerId != 0)
                where[unit->id] = unit->position;
        }
        return where;
    };
    const auto before = positions(first);
    ASSERT_TRUE(game.playTurn(error)) << error;
    const auto after = positions(game.turns().back());
    size_t walked = 0;
    for (const auto& [id, hex] : before)
        walked += after.contains(id) && !(after.at(id) == hex) ? 1 : 0;
    EXPECT_GT(walked, 0u);
}

// The same view, turn and seed give the same orders; the seed and the turn change them; a player
// missing from the view or out of the game gives none; a view that cannot be read is an error.
TEST_F(ScriptedPlayerTest, OrdersFollowViewTurnAndSeed)
{
    const ScriptedPlayer player(1, 9);
    const std::string orders = ordersOf(player, view, 1);
    EXPECT_EQ(ordersOf(ScriptedPlayer(1, 9), view, 1), orders);
    bool differs = false;
    for (uint32_t seed = 10; seed < 20 && !differs; ++seed)
        differs = ordersOf(ScriptedPlayer(1, seed), view, 1) != orders;
    EXPECT_TRUE(differs);

    HexState state = stateOf(view);
    EXPECT_TRUE(ScriptedPlayer(77, 9).decide(state, 1).orders.empty());
    state.findPlayer(1)->dead = true;
    EXPECT_TRUE(ScriptedPlayer(1, 9).decide(state, 1).orders.empty());

    // Players that share the cards they have read order as players that read them alone, turn
    // after turn, whoever reads a card first.
    auto shared = std::make_shared<vx::ScriptedCards::Descriptors>();
    const ScriptedPlayer other(2, 9, shared);
    const ScriptedPlayer sharing(1, 9, shared);
    EXPECT_FALSE(ordersOf(other, view, 1).empty());
    EXPECT_FALSE(shared->empty());
    for (const int32_t turn : {1, 2, 3})
        EXPECT_EQ(ordersOf(sharing, view, turn), ordersOf(ScriptedPlayer(1, 9), view, turn)) << turn;
    for (uint32_t seed = 1; seed < 6; ++seed)
        EXPECT_EQ(vx::ScriptedCards::chooseDeck(seed, *shared), vx::ScriptedCards::chooseDeck(seed)) << seed;

    std::string text = "unchanged";
    std::string error;
    EXPECT_FALSE(player.makeOrders("not a document", 1, text, error));
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(error, "the view of player 1 cannot be read");
}

// Without the gold for the cheapest armed unit nothing is bought.
TEST_F(ScriptedPlayerTest, NoGoldBuysNothing)
{
    HexState state = stateOf(view);
    state.findPlayer(1)->gold = 49; // the cheapest armed unit costs 50
    const vx::Orders orders = ScriptedPlayer(1, 9).decide(state, 1);
    EXPECT_TRUE(std::none_of(orders.orders.begin(), orders.orders.end(), [](const auto& order) {
        return dynamic_cast<const BuyUnitOrder*>(order.get()) != nullptr;
    }));
}

// From the second turn on the players play cards of their hands, and only cards the rules take:
// each one sent leaves the hand, and no card is refused.
TEST_F(ScriptedPlayerTest, CardsSentAreCardsTheRulesTake)
{
    std::string error;
    size_t sent = 0;
    for (int turn = 1; turn <= 4; ++turn) {
        ASSERT_TRUE(game.playTurn(error)) << error;
        const vx::OfflineTurn& played = game.turns().back();
        const HexState after = stateOf(played.stateText);
        for (const auto& [player, text] : played.orders) {
            SCOPED_TRACE(testing::Message() << "turn " << turn << " player " << player);
            vx::Orders orders;
            ASSERT_TRUE(vx::DocumentText::read(text, orders));
            size_t cards = 0;
            for (const auto& order : orders.orders) {
                const auto* card = dynamic_cast<const vx::Card*>(order.get());
                if (!card)
                    continue;
                ++cards;
                const vx::Player* holder = after.findPlayer(player);
                ASSERT_NE(holder, nullptr);
                EXPECT_TRUE(std::none_of(holder->cards.begin(), holder->cards.end(),
                                         [&](const vx::PlayerCard& held) { return held.slot == card->cardSlot; }))
                    << card->getClassName() << " " << card->cardCode;
            }
            EXPECT_LE(cards, 2u);
            sent += cards;
            for (const std::string& message : messagesTo(played, static_cast<int32_t>(player)))
                EXPECT_EQ(message.find("cancelled"), std::string::npos) << message;
        }
    }
    EXPECT_GT(sent, 0u);
}
