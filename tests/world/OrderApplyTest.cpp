/*
 * Applies buy, unit and unload orders to a small prepared state and checks what they leave behind
 * in gold, units, client ids, playback events and debug traces. The fixture loads its unit
 * definitions from a text table and owns the state, id map, event list, kill list and seed that
 * are handed to an order. These live on between the orders of one test, so a purchase can tie a
 * client's id to a unit that a later order then addresses. Refused orders still return true and
 * let the turn go on, while a purchase by an unknown player returns false.
 */
#include "world/BuyUnitOrder.h"
#include "world/DefinedUnitFactory.h"
#include "world/HexMap.h"
#include "world/HexState.h"
#include "world/NullDisplayFactory.h"
#include "world/PlaybackAddUnit.h"
#include "world/PlaybackMessage.h"
#include "world/PlaybackRemoveUnit.h"
#include "world/TransportUnit.h"
#include "world/UnitIdMap.h"
#include "world/UnitOrder.h"
#include "world/UnloadOrder.h"

#include "support/TestMaps.h"
#include "brask/io/PersistableFactory.h"
#include "brask/io/StringInput.h"
#include "support/PlatformGuard.h"

#include <gtest/gtest.h>

using vx::HexCoord;
using vx::MovementMode;
using vx::Unit;

namespace {

// Three tables separated by blank lines: units, weapons and unit attributes. The tests lean on
// some of these values: a tank costs 150, the boat has a speed for water alone and so cannot stand
// on the field, the bunker has no speeds but is stationary, and the mine does not block.
const std::string tables =
    "unit class type hp cost weapon vision climb open crater road highway barrier water display hero target\n"
    "tank Unit ground 100 150 cannon 2 1 3 1 2/3 4 - - tank false normal\n"
    "boat Unit ground 50 10 cannon 2 1 - - - - - 1 boat false normal\n"
    "transport TransportUnit ground 80 100 cannon 3 1 4 2 5 6 - - transport false normal\n"
    "hq GoldMineUnit building 500 0 cannon 4 0 - - - - - - hq false normal\n"
    "bunker Unit building 200 50 cannon 2 0 - - - - - - bunker false normal\n"
    "mine Unit ground 10 5 cannon 1 0 1 1 1 1 - - mine false normal\n"
    "\n"
    "weapon type range shots indirect ground air infantry building crit critpercent\n"
    "cannon projectile 1-2 1 false 10-20 - 8-12 15-25 0 100\n"
    "\n"
    "unit attribute text\n"
    "tank name Tank\n"
    "boat name Boat\n"
    "transport name Transport\n"
    "bunker name Bunker\n"
    "bunker stationary true\n"
    "mine blocking false\n"
    "mine hidden true\n"
    "hq stationary true\n"
    "hq blocking true\n";

// A display factory that makes no display.
class FailingDisplays : public vx::UnitDisplayFactory {
public:
    // Leaves the output pointer untouched and reports failure, which makes insertUnit fail after
    // the checks that an order does beforehand.
    bool createDisplay(uint32_t, int32_t, const std::string&, int32_t, std::shared_ptr<vx::UnitDisplay>&) override
    {
        return false;
    }
};

// A 10 x 6 field as the current map with player 1 (slot 0, starting hexes (0,0) and (0,1), his
// headquarters, id 1, on (0,0) selling tanks and boats, 400 gold) and player 2 (slot 1) with a
// tank, id 2, on (5,5).
class OrderApplyTest : public ::testing::Test {
protected:
    // The order of the steps matters: the definitions must be registered before make can restore
    // units by name, and the display factory must be set before units are inserted, because an
    // insertion fails when no display can be made.
    void SetUp() override
    {
        auto factory = std::make_shared<vx::DefinedUnitFactory>();
        ASSERT_TRUE(factory->loadTables(std::make_shared<vx::StringInput>(tables)));
        vx::PersistableFactory::instance()->addDefinedFactory(factory);
        map = vx::test::fieldMap(10, 6);
        vx::PlayerSlot own;
        own.slot = 0;
        own.region.hexes = {{0, 0}, {0, 1}};
        map->slots.push_back(own);
        vx::setCurrentMap(map);

        // The team equals the id, which makes the two players opponents. The location is the id
        // less one, so player 1 gets location 0 and with it the slot pushed above.
        for (uint32_t id : {1u, 2u}) {
            vx::Player p;
            p.id = id;
            p.team = static_cast<int32_t>(id);
            p.location = static_cast<int32_t>(id - 1);
            state.players.push_back(p);
        }
        state.players[0].gold = 400;
        state.players[0].hqId = 1;
        state.setDisplayFactory(std::make_shared<vx::NullDisplayFactory>());
        hq = make("units/hq", 1, 1, {0, 0});
        hq->menu = {"tank", "boat", "bunker"};
        enemy = make("units/tank", 2, 2, {5, 5});
        // The two units above got their ids by hand, so the counter is moved past them; the first
        // unit bought in a test gets id 3.
        state.nextId = 3;
        state.onRestored();
    }
    // The current map and the defined factories are global, so they are reset here to keep one
    // test's tables and map out of the next.
    void TearDown() override
    {
        vx::setCurrentMap(nullptr);
        vx::PersistableFactory::instance()->clearDefinedFactories();
    }

    // Restores a unit from its definition and puts it into the state under an id the caller picks.
    // The id counter is not advanced, so the caller must choose an id that purchases in the same
    // test will not reach. Failures use EXPECT because the ASSERT macros need a function that
    // returns void.
    std::shared_ptr<Unit> make(const std::string& definition, int32_t id, uint32_t owner, HexCoord at)
    {
        std::shared_ptr<Unit> unit;
        EXPECT_TRUE(vx::PersistableFactory::instance()->restore(definition, unit)) << definition;
        unit->id = id;
        unit->playerId = owner;
        EXPECT_TRUE(state.insertUnit(at, 0, unit)) << definition;
        return unit;
    }
    // The effects pile up in the fixture's members over successive calls, so a test that looks at
    // one order alone clears the events first.
    template <class O>
    bool apply(O& order, uint32_t player = 1)
    {
        return order.apply(player, state, ids, events, kills, seed);
    }
    // The texts of the messages, in order.
    std::vector<std::string> messages() const
    {
        std::vector<std::string> texts;
        for (const auto& event : events) {
            // Other kinds of event are passed over. Each message found must carry tick 0 and
            // player 1, so this helper does not suit orders applied for player 2.
            if (auto* message = dynamic_cast<vx::PlaybackMessage*>(event.get())) {
                EXPECT_EQ(message->tick, 0);
                EXPECT_EQ(message->playerId, 1);
                texts.push_back(message->message);
            }
        }
        return texts;
    }
    std::string traces() { return guard.debugOutput().text(); }

    // Declared first, so it is constructed before the other members and destroyed after them.
    vx::test::PlatformGuard guard;
    std::shared_ptr<vx::HexMap> map;
    vx::HexState state;
    vx::UnitIdMap ids;
    vx::PlaybackEvents events;
    vx::KillList kills;
    uint32_t seed = 5;
    std::shared_ptr<Unit> hq;
    std::shared_ptr<Unit> enemy;
};

} // namespace

TEST_F(OrderApplyTest, APurchasePaysPlacesAndTiesTheClientsId)
{
    vx::BuyUnitOrder buy(1, 1001, "units/tank", {0, 1});
    EXPECT_TRUE(apply(buy));
    // The 400 gold less the tank's cost of 150. The unit itself takes id 3 from the counter, and
    // 1001 remains the client's name for it, which the id map translates.
    EXPECT_EQ(state.players[0].gold, 250);
    EXPECT_EQ(state.nextId, 4);
    std::shared_ptr<Unit> placed;
    ASSERT_TRUE(state.findUnit(3, placed));
    EXPECT_EQ(placed->position, HexCoord(0, 1));
    EXPECT_EQ(placed->orientation, 3);
    EXPECT_EQ(placed->playerId, 1u);
    EXPECT_EQ(ids.resolve(1001), 3);
    ASSERT_EQ(events.size(), 1u);
    auto* added = dynamic_cast<vx::PlaybackAddUnit*>(events[0].get());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->tick, 0);
    ASSERT_NE(added->unit, nullptr);
    // A separate object, so that later changes to the placed unit, such as the path set below, do
    // not alter what is played back.
    EXPECT_NE(added->unit, placed) << "the event holds its own snapshot";
    EXPECT_EQ(added->unit->id, 3);

    // Later orders of the player reach the unit by the client's id.
    vx::UnitOrder move(1001, {{1, 1}, {1, 2}}, 0, MovementMode::Path);
    EXPECT_TRUE(apply(move));
    EXPECT_EQ(placed->path, move.path);
}

TEST_F(OrderApplyTest, PurchasesThatFailOrAreRefused)
{
    struct Case {
        const char* what;
        int32_t seller;
        const char* unitDef;
        HexCoord hex;
        int32_t gold;
        std::string message;
    };
    // Each row spoils one condition of a purchase that would otherwise succeed, for example 100
    // gold against a cost of 150. The message names the unit by its display name, or by the raw
    // definition text when no such definition exists, as with units/laser. A foreign seller and a
    // missing one get the same answer.
    const Case cases[] = {
        {"too little gold", 1, "units/tank", {0, 1}, 100, "purchase of Tank failed"},
        {"unknown unit", 1, "units/laser", {0, 1}, 400, "purchase of units/laser failed"},
        {"another player's seller", 2, "units/tank", {0, 1}, 400, "purchase of Tank refused - the seller is not yours"},
        {"no such seller", 77, "units/tank", {0, 1}, 400, "purchase of Tank refused - the seller is not yours"},
        {"not on the menu", 1, "units/transport", {0, 1}, 400, "purchase of Transport refused - not for sale here"},
        {"outside the starting hexes", 1, "units/tank", {4, 4}, 400,
         "purchase of Tank refused - hex must be in starting hexes"},
        {"where the unit cannot stand", 1, "units/boat", {0, 1}, 400, "purchase of Boat refused - invalid terrain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rounds share one fixture, so events, id map and gold are set afresh; otherwise the
        // cancelled id of one round would show up in the next.
        events.clear();
        ids = {};
        state.players[0].gold = c.gold;
        vx::BuyUnitOrder buy(c.seller, 1001, c.unitDef, c.hex);
        EXPECT_TRUE(apply(buy));
        EXPECT_EQ(messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(events.size(), 1u);
        // The client may already have sent orders under this id, so it is recorded as cancelled
        // rather than just left unknown.
        EXPECT_EQ(ids.cancelled, std::vector<int32_t>{1001});
        EXPECT_EQ(state.players[0].gold, c.gold);
        EXPECT_EQ(state.units.size(), 2u);
    }
    // A unit order for the cancelled id is dropped.
    vx::UnitOrder move(1001, {{1, 1}}, 0, MovementMode::Path);
    // The id map still holds the cancellation from the last round of the loop.
    EXPECT_TRUE(apply(move));
    EXPECT_NE(traces().find("ignoring unit orders for cancelled unit 1001"), std::string::npos);
}

TEST_F(OrderApplyTest, APurchaseThatCannotBePlacedIsRefunded)
{
    // The unit is made and paid for, then its display cannot be made.
    state.setDisplayFactory(std::make_shared<FailingDisplays>());
    vx::BuyUnitOrder buy(1, 1001, "units/tank", {0, 1});
    EXPECT_TRUE(apply(buy));
    EXPECT_EQ(messages(), std::vector<std::string>{"purchase of Tank failed - unable to place unit in location"});
    // The gold went from 400 to 250 and back to 400.
    EXPECT_EQ(state.players[0].gold, 400);
    // Id 3 was drawn before the insertion failed and is not handed out again, so the counter
    // stands at 4 although no unit was added.
    EXPECT_EQ(state.nextId, 4);
    EXPECT_EQ(ids.cancelled, std::vector<int32_t>{1001});
    EXPECT_NE(traces().find("insert unit failed"), std::string::npos);
}

TEST_F(OrderApplyTest, APurchaseOntoABlockingUnitIsPaidThenRefunded)
{
    // The headquarters on (0,0) blocks: the purchase is made, the insertion fails, the gold comes
    // back and the id stays used.
    vx::BuyUnitOrder buy(1, 1001, "units/tank", {0, 0});
    // The hex is a starting hex and a tank can stand on its terrain, so the checks before payment
    // pass and it is the insertion that meets the headquarters.
    EXPECT_TRUE(apply(buy));
    EXPECT_EQ(messages(), std::vector<std::string>{"purchase of Tank failed - unable to place unit in location"});
    EXPECT_EQ(state.players[0].gold, 400);
    EXPECT_EQ(state.nextId, 4);
    EXPECT_EQ(ids.cancelled, std::vector<int32_t>{1001});
    EXPECT_EQ(state.units.size(), 2u);
}

TEST_F(OrderApplyTest, APurchaseJoinsNonBlockingUnitsAndStandsWhereTheClientPlacesIt)
{
    // A hidden enemy mine on a starting hex does not block: the purchase stands on it, and the
    // answer tells nothing of the mine.
    auto mine = make("units/mine", 8, 2, {0, 1});
    // Guards the premise of the test: with a blocking mine the purchase would be refunded as in
    // the test above.
    ASSERT_FALSE(mine->blocking);
    vx::BuyUnitOrder onMine(1, 1001, "units/tank", {0, 1});
    EXPECT_TRUE(apply(onMine));
    EXPECT_TRUE(messages().empty());
    std::shared_ptr<Unit> placed;
    ASSERT_TRUE(state.findUnit(ids.resolve(1001), placed));
    EXPECT_EQ(placed->position, HexCoord(0, 1));

    // A stationary building has no terrain speeds, yet stands on open ground as the client judges it.
    state.players[0].gold = 400;
    // Both original starting hexes are taken by now, one by the headquarters and one by the new
    // tank, so a third is added for the bunker.
    map->slots[0].region.hexes.push_back({1, 0});
    vx::BuyUnitOrder bunker(1, 1002, "units/bunker", {1, 0});
    EXPECT_TRUE(apply(bunker));
    EXPECT_TRUE(messages().empty());
    ASSERT_TRUE(state.findUnit(ids.resolve(1002), placed));
    EXPECT_EQ(placed->position, HexCoord(1, 0));
}

TEST_F(OrderApplyTest, SellersOtherThanHeadquartersPlaceNextToThemselves)
{
    // An ordinary tank becomes a seller merely by having a menu. Since it is not the player's
    // headquarters, the starting hexes play no part and the target must adjoin (4,2): (4,4) is two
    // hexes off, (4,3) is next to it.
    auto depot = make("units/tank", 9, 1, {4, 2});
    depot->menu = {"tank"};
    vx::BuyUnitOrder far(9, 1001, "units/tank", {4, 4});
    EXPECT_TRUE(apply(far));
    EXPECT_EQ(messages(), std::vector<std::string>{"purchase of Tank refused - hex must be next to the seller"});
    events.clear();
    vx::BuyUnitOrder near(9, 1002, "units/tank", {4, 3});
    EXPECT_TRUE(apply(near));
    EXPECT_TRUE(messages().empty());
    // The refused purchase used up no id, so this first successful one still gets 3.
    EXPECT_EQ(ids.resolve(1002), 3);
}

TEST_F(OrderApplyTest, APurchaseOfAnUnknownPlayerFailsTheTurn)
{
    vx::BuyUnitOrder buy(1, 1001, "units/tank", {0, 1});
    // Unlike a refusal, this returns false: without a player there is no gold to charge.
    EXPECT_FALSE(apply(buy, 9));
    EXPECT_NE(traces().find("player 9 not found for purchase unit"), std::string::npos);
}

TEST_F(OrderApplyTest, UnitOrders)
{
    auto tank = make("units/tank", 5, 1, {2, 2});

    // Id 5 is not in the id map, so it stands for the state's own unit and is used as it is.
    vx::UnitOrder aim(5, {{2, 3}}, 2, MovementMode::PathTarget);
    EXPECT_TRUE(apply(aim));
    EXPECT_EQ(tank->movement, MovementMode::PathTarget);
    EXPECT_EQ(tank->target, 2);
    EXPECT_EQ(tank->path, aim.path);

    // The enemy on (5, 5) is out of sight: no pursuit.
    vx::UnitOrder chase(5, {}, 2, MovementMode::Pursuit);
    EXPECT_TRUE(apply(chase));
    // A refused pursuit falls back to path mode with the order's empty path, replacing the aim and
    // path of the previous order.
    EXPECT_EQ(tank->movement, MovementMode::Path);
    EXPECT_TRUE(tank->path.empty());
    EXPECT_EQ(messages(), std::vector<std::string>{"Tank unable to enter pursuit mode -- target is not visible"});
    EXPECT_NE(traces().find("unable to enter pursuit mode"), std::string::npos);

    // In sight, it pursues.
    enemy->position = {3, 3};
    // The enemy was moved by hand. Its hex (3,3) lies within the tank's vision of 2 from (2,2),
    // while (5,5) lay beyond it.
    EXPECT_TRUE(apply(chase));
    EXPECT_EQ(tank->movement, MovementMode::Pursuit);

    // Orders for a unit of another player, or for one that is gone, change nothing.
    events.clear();
    // Unit 2 belongs to player 2, but the order is applied for player 1. Ownership is judged when
    // the order is applied, so the order is answered with a message and not treated as an error.
    vx::UnitOrder steal(2, {{5, 4}}, 0, MovementMode::Path);
    EXPECT_TRUE(apply(steal));
    EXPECT_TRUE(enemy->path.empty());
    EXPECT_EQ(messages(),
              std::vector<std::string>{"your orders for Tank were ignored because you no longer own the unit"});
    vx::UnitOrder ghost(88, {}, 0, MovementMode::Path);
    EXPECT_TRUE(apply(ghost));
    EXPECT_NE(traces().find("orders discarded for unit 88 which isn't here"), std::string::npos);
}

TEST_F(OrderApplyTest, UnloadPutsThePassengerOnTheTransportsHex)
{
    std::shared_ptr<vx::TransportUnit> transport;
    // Restored directly instead of through make, because loadPassenger needs the TransportUnit
    // type and make returns a plain Unit.
    ASSERT_TRUE(vx::PersistableFactory::instance()->restore("units/transport", transport));
    transport->id = 6;
    transport->playerId = 1;
    ASSERT_TRUE(state.insertUnit({3, 2}, 0, transport));
    auto passenger = std::make_shared<Unit>();
    passenger->id = 7;
    passenger->playerId = 1;
    passenger->fullName = "Infantry";
    // This passenger does not come from the tables, so it needs a speed for open ground here;
    // without one the unload would be refused for its terrain.
    passenger->terrainSpeeds = {{vx::TerrainType::Open, {2, 1}}};
    transport->loadPassenger(passenger);

    vx::UnloadOrder unload;
    unload.unitId = 6;
    EXPECT_TRUE(apply(unload));
    std::shared_ptr<Unit> found;
    // A successful unload uses up the transport: it leaves the state and its passenger takes over
    // the hex.
    EXPECT_FALSE(state.findUnit(6, found));
    ASSERT_TRUE(state.findUnit(7, found));
    EXPECT_EQ(found->position, HexCoord(3, 2));
    EXPECT_EQ(found->orientation, 3);
    // The removal comes before the addition, so playback clears the transport off the hex before
    // the passenger appears there.
    ASSERT_EQ(events.size(), 2u);
    auto* removed = dynamic_cast<vx::PlaybackRemoveUnit*>(events[0].get());
    auto* added = dynamic_cast<vx::PlaybackAddUnit*>(events[1].get());
    ASSERT_NE(removed, nullptr);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(removed->unitId, 6);
    EXPECT_EQ(added->unit->id, 7);
    EXPECT_NE(added->unit, passenger);

    // The transport is gone now: skipped, and the turn goes on.
    events.clear();
    EXPECT_TRUE(apply(unload));
    EXPECT_TRUE(events.empty());
    EXPECT_NE(traces().find("troop transport doesn't exist for unload -- probably blowed up"), std::string::npos);
}

TEST_F(OrderApplyTest, UnloadsThatAreRefusedChangeNothing)
{
    std::shared_ptr<vx::TransportUnit> transport;
    ASSERT_TRUE(vx::PersistableFactory::instance()->restore("units/transport", transport));
    transport->id = 6;
    transport->playerId = 1;
    transport->fullName = "Transport";
    ASSERT_TRUE(state.insertUnit({3, 2}, 0, transport));
    vx::UnloadOrder unload;
    unload.unitId = 6;

    // Empty: reported, refused, the transport stays.
    EXPECT_TRUE(apply(unload));
    EXPECT_EQ(messages(), std::vector<std::string>{"unload failed - Transport carries no unit"});
    EXPECT_NE(traces().find("unload failed"), std::string::npos);

    // A passenger that cannot stand there.
    events.clear();
    auto swimmer = std::make_shared<Unit>();
    swimmer->id = 7;
    swimmer->playerId = 1;
    // The swimmer has no terrain speeds and is not stationary, so the open field refuses it.
    transport->loadPassenger(swimmer);
    EXPECT_TRUE(apply(unload));
    EXPECT_EQ(messages(), std::vector<std::string>{"unload failed - unable to place unit in location"});

    // Somebody else's transport.
    events.clear();
    EXPECT_TRUE(apply(unload, 2));
    // One event means the refusal alone; a completed unload would have added a removal and an
    // addition.
    EXPECT_EQ(events.size(), 1u);

    // A passenger that cannot be given its display: both stay as they were, and nothing is
    // played back but the refusal.
    events.clear();
    // With a speed for open ground the terrain no longer stands in the way, so the failure below
    // comes from the display.
    swimmer->terrainSpeeds = {{vx::TerrainType::Open, {2, 1}}};
    state.setDisplayFactory(std::make_shared<FailingDisplays>());
    EXPECT_TRUE(apply(unload));
    EXPECT_EQ(messages(), std::vector<std::string>{"unload failed - unable to place unit in location"});
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(transport->position, HexCoord(3, 2));

    std::shared_ptr<Unit> found;
    // The state still knows the transport but not the passenger, who remains aboard. A failure
    // halfway must not lose either unit or leave the passenger in both places.
    EXPECT_TRUE(state.findUnit(6, found));
    EXPECT_FALSE(state.findUnit(7, found));
    EXPECT_TRUE(transport->hasPassenger());
}
