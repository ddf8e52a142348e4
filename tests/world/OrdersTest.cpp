/*
 * Covers the orders a client sends, from their text form to their effect. The first tests read an
 * Orders document, check the concrete orders and their fields, and compare the rewritten text with
 * the original. The next one checks how the id map translates a client's unit ids. The last ones
 * apply the orders that need no map or units, namely deck, surrender and null orders, to a state
 * with two players, and look at the players, events and seed afterwards.
 */
#include "world/BuyUnitOrder.h"
#include "world/HexState.h"
#include "world/NullOrder.h"
#include "world/Orders.h"
#include "world/SetDeckOrder.h"
#include "world/SurrenderOrder.h"
#include "world/UnitIdMap.h"
#include "world/UnitOrder.h"
#include "world/UnloadOrder.h"

#include "brask/io/PersistableFactory.h"
#include "support/Persistence.h"
#include "support/PlatformGuard.h"

#include <gtest/gtest.h>

using vx::HexCoord;
using vx::MovementMode;
using vx::Orders;

namespace {

// Reads a whole document through the factory. A failed read is recorded but does not end the test,
// so callers check the result for null before using it.
std::shared_ptr<Orders> readOrders(const std::string& document)
{
    auto reader = vx::test::readerOf(document, true);
    std::shared_ptr<Orders> orders;
    EXPECT_TRUE(reader && vx::PersistableFactory::instance()->readObject(*reader, orders)) << document;
    return orders;
}

} // namespace

// The document a client sends with one order of every kind.
const char* const everyKindOfOrder = R"(A0
object Orders
{
	orders = array
	{
		object BuyUnitOrder
		{
			sellerId = 4;
			position = object HexCoord
			{
				hex = vec2i(3, -2);
			}
			unitDef = "units/infantry";
			unitId = 1001;
		}
		object UnitOrder
		{
			id = 12;
			path = array
			{
				object HexCoord
				{
					hex = vec2i(1, 1);
				}
				object HexCoord
				{
					hex = vec2i(1, 2);
				}
			}
			movement = "pathTarget";
			target = 9;
		}
		object UnloadOrder
		{
			unitId = 1001;
		}
		object SetDeckOrder
		{
			deck = array
			{
				"A12";
				"B7";
				"A12";
			}
		}
		object SurrenderOrder
		{
		}
		object NullOrder
		{
		}
	}
})";

TEST(OrdersTest, EveryKindRoundTripsByteForByte)
{
    vx::test::PlatformGuard guard;
    auto orders = readOrders(everyKindOfOrder);
    ASSERT_NE(orders, nullptr);
    ASSERT_EQ(orders->orders.size(), 6u);
    // The comparison is byte for byte, so the order of the keys, the indentation and the empty
    // bodies of orders without fields are all part of the format.
    EXPECT_EQ(vx::test::documentOf(*orders), everyKindOfOrder);
    // Nothing was traced while reading, so no key or class in the document was complained about.
    EXPECT_EQ(guard.debugOutput().text(), "");

    auto* buy = dynamic_cast<vx::BuyUnitOrder*>(orders->orders[0].get());
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->sellerId, 4);
    EXPECT_EQ(buy->position, HexCoord(3, -2));
    EXPECT_EQ(buy->unitDef, "units/infantry");
    EXPECT_EQ(buy->unitId, 1001);
    auto* move = dynamic_cast<vx::UnitOrder*>(orders->orders[1].get());
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->unitId, 12);
    EXPECT_EQ(move->path, (std::vector<HexCoord>{{1, 1}, {1, 2}}));
    EXPECT_EQ(move->target, 9);
    EXPECT_EQ(move->movement, MovementMode::PathTarget);
    auto* unload = dynamic_cast<vx::UnloadOrder*>(orders->orders[2].get());
    ASSERT_NE(unload, nullptr);
    EXPECT_EQ(unload->unitId, 1001);
    auto* deck = dynamic_cast<vx::SetDeckOrder*>(orders->orders[3].get());
    ASSERT_NE(deck, nullptr);
    EXPECT_EQ(deck->deck, (std::vector<std::string>{"A12", "B7", "A12"}));
    EXPECT_NE(dynamic_cast<vx::SurrenderOrder*>(orders->orders[4].get()), nullptr);
    EXPECT_NE(dynamic_cast<vx::NullOrder*>(orders->orders[5].get()), nullptr);

    // The value constructors the client uses give the same text.
    Orders made;
    // The constructor takes seller, unit id, definition and position, whereas the text has the
    // position second and the unit id last.
    made.orders.push_back(std::make_shared<vx::BuyUnitOrder>(4, 1001, "units/infantry", HexCoord(3, -2)));
    made.orders.push_back(std::make_shared<vx::UnitOrder>(12, std::vector<HexCoord>{{1, 1}, {1, 2}}, 9,
                                                          MovementMode::PathTarget));
    // The first two orders are built anew; the other four are shared with the list that was read,
    // so this comparison tests the two constructors above.
    for (size_t i = 2; i < orders->orders.size(); ++i)
        made.orders.push_back(orders->orders[i]);
    EXPECT_EQ(vx::test::documentOf(made), everyKindOfOrder);
}

TEST(OrdersTest, SparseAndOddTexts)
{
    vx::test::PlatformGuard guard;
    // An empty list writes no key at all.
    Orders empty;
    // Just the header, the label and an empty scope remain.
    EXPECT_EQ(vx::test::documentOf(empty), "A0\nobject Orders\n{\n}");

    // Keys left out keep the constructor's values; an unknown mode name reads as path.
    auto orders = readOrders("A0\nobject Orders\n{\n\torders = array\n\t{\n"
                             "\t\tobject UnitOrder\n\t\t{\n\t\t\tmovement = \"unknown\";\n\t\t}\n"
                             "\t\tobject BuyUnitOrder\n\t\t{\n\t\t}\n\t}\n}");
    ASSERT_NE(orders, nullptr);
    ASSERT_EQ(orders->orders.size(), 2u);
    auto* move = dynamic_cast<vx::UnitOrder*>(orders->orders[0].get());
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->unitId, 0);
    EXPECT_EQ(move->target, 0);
    EXPECT_EQ(move->movement, MovementMode::Path);
    auto* buy = dynamic_cast<vx::BuyUnitOrder*>(orders->orders[1].get());
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->sellerId, 0);
    EXPECT_EQ(buy->unitId, 0);
    EXPECT_EQ(buy->unitDef, "");
}

TEST(OrdersTest, OnlyOrdersEnterTheList)
{
    vx::test::PlatformGuard guard;
    // Text from outside may name any registered class; a unit is no order.
    auto reader = vx::test::readerOf("A0\nobject Orders\n{\n\torders = array\n\t{\n"
                                     "\t\tobject Unit\n\t\t{\n\t\t}\n"
                                     "\t\tobject NullOrder\n\t\t{\n\t\t}\n\t}\n}",
                                     true);
    ASSERT_NE(reader, nullptr);
    Orders orders;
    // Restores straight into the list instead of through the factory, so the outcome can be
    // examined whatever becomes of the unit entry.
    orders.restore(*reader);
    for (const auto& order : orders.orders) {
        // The number of entries is left open; what matters is that an entry which is not an order
        // leaves neither itself nor a null pointer in the list, since orders are called through
        // these pointers.
        ASSERT_NE(order, nullptr);
        EXPECT_STREQ(order->getClassName(), "NullOrder");
    }
}

TEST(UnitIdMapTest, Resolve)
{
    vx::UnitIdMap ids;
    // Each pair holds the client's id first and the state's id second.
    ids.replacements = {{100, 7}, {101, 8}, {100, 9}};
    ids.cancelled = {101, 102};
    struct Case {
        int32_t id;
        int32_t resolved;
    };
    // Cancellation is looked at first, then the replacements from the front, and an id found in
    // neither is returned unchanged. The result 0 stands for a cancelled unit, whose orders are
    // dropped.
    const Case cases[] = {
        {100, 7}, // replaced twice: the earlier pair
        {101, 0}, // cancelled and replaced: cancelled
        {102, 0}, // cancelled
        {55, 55}, // a unit of the state itself
    };
    for (const Case& c : cases)
        EXPECT_EQ(ids.resolve(c.id), c.resolved) << c.id;
}

namespace {

// A state with players 1 and 2 and what apply hands every order.
struct ApplyFixture {
    // The ids are 1 and 2 while the indices are 0 and 1, so an order that mixed up id and index
    // would change the wrong player.
    ApplyFixture()
    {
        state.players.resize(2);
        state.players[0].id = 1;
        state.players[1].id = 2;
    }
    template <class O>
    bool apply(O& order, uint32_t playerId)
    {
        return order.apply(playerId, state, ids, events, kills, seed);
    }

    vx::HexState state;
    vx::UnitIdMap ids;
    vx::PlaybackEvents events;
    vx::KillList kills;
    uint32_t seed = 17;
};

} // namespace

TEST(OrdersApplyTest, SetDeckReplacesTheHand)
{
    ApplyFixture f;
    // The old slots have gaps and there are fewer cards than in the new deck, so leftovers or kept
    // slot numbers would show.
    f.state.players[0].cards = {{0, "OLD"}, {3, "OLDER"}, {7, "OLDEST"}};
    vx::SetDeckOrder order;
    order.deck = {"A1", "A2", "B1", "A1", "C9"};
    EXPECT_TRUE(f.apply(order, 1));
    ASSERT_EQ(f.state.players[0].cards.size(), 5u);
    // The slots are numbered from 0 in deck order, and the code A1, listed twice, keeps both of
    // its places, 0 and 3.
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(f.state.players[0].cards[i].slot, i);
        EXPECT_EQ(f.state.players[0].cards[i].code, order.deck[i]);
    }
    EXPECT_TRUE(f.state.players[1].cards.empty());
    // A deck for an unknown player returns false, whereas a surrender by one, tested below,
    // returns true.
    EXPECT_FALSE(f.apply(order, 9));
    EXPECT_TRUE(f.events.empty());
}

TEST(OrdersApplyTest, SurrenderMarksThePlayer)
{
    ApplyFixture f;
    vx::SurrenderOrder order;
    EXPECT_TRUE(f.apply(order, 2));
    EXPECT_TRUE(f.state.players[1].surrendered);
    // The count kept for the account goes up along with the mark on the player, and the id is also
    // entered in the state's list.
    EXPECT_EQ(f.state.players[1].accountSurrenders, 1);
    EXPECT_EQ(f.state.surrenderedPlayerIds, std::vector<int32_t>{2});
    EXPECT_FALSE(f.state.players[0].surrendered);

    // An unknown player changes nothing and the turn goes on.
    EXPECT_TRUE(f.apply(order, 9));
    EXPECT_EQ(f.state.surrenderedPlayerIds, std::vector<int32_t>{2});

    vx::NullOrder nothing;
    EXPECT_TRUE(f.apply(nothing, 1));
    EXPECT_TRUE(f.events.empty());
    // Neither the surrenders nor the null order drew a random number, so the seed keeps its
    // starting value.
    EXPECT_EQ(f.seed, 17u);
}
