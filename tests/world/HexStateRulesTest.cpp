/*
 * Runs the rules of a game state on a small open field: buying, placing, removing and unloading
 * units, telling sides apart, fog of war, gold, cards, kills and paths. The fixture puts the unit
 * tables and the current map into shared, program-wide places before it sets the state up, and
 * empties them afterwards so that one test cannot influence the next. The tests mostly write the
 * state's public fields directly, call a rule, then compare its return value with the fields.
 * Display calls arrive as text lines in one shared log, so their order can be compared as well.
 * Refusals that all return false are told apart by the captured trace or by the reports of a
 * recording channel.
 */
#include "CallLogDisplay.h"
#include "support/TestMaps.h"
#include "brask/io/PersistableFactory.h"
#include "brask/io/StringInput.h"
#include "support/PlatformGuard.h"
#include "world/DefinedUnitFactory.h"
#include "world/HexState.h"
#include "world/NullDisplayFactory.h"
#include "world/ServerErrorLog.h"

#include <gtest/gtest.h>

using vx::HexCoord;
using vx::HexState;
using vx::Player;
using vx::Unit;
using vx::UnitType;

namespace {

using Log = std::vector<std::string>;

// The costs are figures the purchase test counts with: player 1 starts with 150 gold, exactly one
// tank, and a scout at 60 is just out of reach with 59.
const std::string tables =
    "unit class type hp cost weapon vision climb open crater road highway barrier water display hero target\n"
    "tank Unit ground 100 150 cannon 3 1 3 1 2/3 4 - - tank false normal\n"
    "scout Unit ground 40 60 cannon 5 1 4 - - - - - scout false normal\n"
    "\n"
    "weapon type range shots indirect ground air infantry building crit critpercent\n"
    "cannon projectile 2-5 3 false 10-20 - 8-12 15-25 10 150\n";

// Makes displays that log into one shared log, each line led by the unit id; can be told to fail.
class LoggingFactory : public vx::UnitDisplayFactory {
public:
    // The log is kept by reference, as the displays made here write into it too, so it has to
    // outlive both.
    explicit LoggingFactory(Log& log) : log_(log) {}
    // The line is written before the failure is decided, so a refused creation still shows in the
    // log, while the caller's display pointer stays untouched. failAttach is read when a display
    // is made: setting it later does not change the displays already handed out.
    bool createDisplay(uint32_t owner, int32_t color, const std::string& definedName, int32_t unitId,
                       std::shared_ptr<vx::UnitDisplay>& display) override
    {
        // This line names the unit, but lines such as "detach" or "pathHidden" do not. A test that
        // wants the calls of one step therefore clears the log just before it.
        log_.push_back("create " + std::to_string(unitId) + " owner " + std::to_string(owner) + " colour " +
                       std::to_string(color) + " " + definedName);
        if (failCreate)
            return false;
        display = std::make_shared<vx::test::CallLogDisplay>(log_, !failAttach);
        return true;
    }
    bool failCreate = false;
    bool failAttach = false;

private:
    Log& log_;
};

// Stands in for the server connection. It says it is connected so that reports are sent to it, and
// keeps only the message text, in order of arrival.
class RecordingSink : public vx::ServerErrorChannel {
public:
    bool isConnected() const override { return true; }
    void sendErrorReport(const std::string&, int32_t, const std::string& message) override { reports.push_back(message); }
    std::vector<std::string> reports;
};

// The colour follows from the id, which is why units of player 1 show up as "colour 1" in the log.
// The remainder keeps the value between 0 and 8 even for the id of a computer player.
Player player(uint32_t id, int32_t team, int32_t gold = 0)
{
    Player p;
    p.id = id;
    p.team = team;
    p.gold = gold;
    p.color = static_cast<vx::PlayerColor>(id % 9);
    return p;
}

// A unit that carries another, as a transport does.
class Carrier : public Unit {
public:
    // The out pointer is overwritten even when nothing is aboard, and is then null; the return
    // value tells the two cases apart.
    bool getPassenger(std::shared_ptr<Unit>& out) const override
    {
        out = passenger;
        return passenger != nullptr;
    }
    std::shared_ptr<Unit> passenger;
};

// The unit can cross open ground only, so a water hex refuses it. Tick costs are rebuilt after the
// speeds are assigned, so that they are worked out from the new ones. Hit points and defined name
// keep their defaults, which is why the log shows "hitpoints 0/0" and a create line that ends in a
// blank.
std::shared_ptr<Unit> unitAt(int32_t id, uint32_t owner, const HexCoord& at)
{
    auto u = std::make_shared<Unit>();
    u->id = id;
    u->playerId = owner;
    u->position = at;
    u->vision = 2;
    u->terrainSpeeds = {{vx::TerrainType::Open, {3, 1}}};
    u->rebuildTickCosts();
    return u;
}

// A game of players 1 and 2 (team 0) against 3 (team 1) and a computer player on a 10x6 field,
// with the unit tables at hand.
class HexStateRulesTest : public ::testing::Test {
protected:
    // The tables and the map are in place before the state is set up. If loading the tables fails,
    // the assertion ends the setup and GoogleTest skips the test body, but still runs the
    // teardown.
    void SetUp() override
    {
        auto factory = std::make_shared<vx::DefinedUnitFactory>();
        ASSERT_TRUE(factory->loadTables(std::make_shared<vx::StringInput>(tables)));
        vx::PersistableFactory::instance()->addDefinedFactory(factory);
        vx::setCurrentMap(vx::test::fieldMap(10, 6));
        state.setup("game", 1, "", 300, 20, {player(1, 0, 150), player(2, 0), player(3, 1), player(Player::firstCpuId, 1)});
    }
    // Runs while the state still exists, since members are destroyed only after it. The channel is
    // cleared even for tests that never set one.
    void TearDown() override
    {
        vx::PersistableFactory::instance()->clearDefinedFactories();
        vx::setCurrentMap(nullptr);
        vx::ServerErrorLog::instance()->setChannel(nullptr);
    }

    // Asks the state for a copy of the player instead of indexing the list. An unknown id is
    // recorded as a failure, and the test goes on with a default player's gold.
    int32_t gold(uint32_t id)
    {
        Player p;
        EXPECT_TRUE(state.getPlayer(id, p));
        return p.gold;
    }

    // Collects the trace text that tests search for messages. As the first member it is destroyed
    // last, after the state and the log.
    vx::test::PlatformGuard guard;
    // Declared before the state: the units' displays write into it until the state is gone.
    Log log;
    HexState state;
};

} // namespace

// Follows gold and ids through a series of purchases. The tank takes 150 of 150 gold and id 40;
// the refused scout costs neither gold nor an id; the second scout takes id 41 and leaves 60 of
// 120 gold.
TEST_F(HexStateRulesTest, PurchasesChargeGoldAndHandOutConsecutiveIds)
{
    auto sink = std::make_shared<RecordingSink>();
    vx::ServerErrorLog::instance()->setChannel(sink);
    state.nextId = 40;
    std::shared_ptr<Unit> bought;
    ASSERT_TRUE(state.purchaseUnit(1, "units/tank", bought));
    EXPECT_EQ(gold(1), 0) << "gold exactly the cost";
    EXPECT_EQ(bought->id, 40);
    EXPECT_EQ(bought->playerId, 1u);
    EXPECT_EQ(bought->remainingHp, 100);
    EXPECT_EQ(state.nextId, 41);
    EXPECT_TRUE(state.units.empty()) << "bought, not yet placed";

    state.players[0].gold = 59;
    std::shared_ptr<Unit> none;
    EXPECT_FALSE(state.purchaseUnit(1, "units/scout", none));
    EXPECT_EQ(gold(1), 59);
    EXPECT_EQ(state.nextId, 41);
    state.players[0].gold = 120;
    ASSERT_TRUE(state.purchaseUnit(1, "units/scout", bought));
    EXPECT_EQ(bought->id, 41);
    // Cancelling pays the 60 gold back, which gives 120 again, but does not take the id back:
    // nextId is still 42 at the end.
    EXPECT_TRUE(state.cancelPurchase(1, *bought));
    EXPECT_EQ(gold(1), 120);
    EXPECT_FALSE(state.cancelPurchase(77, *bought));

    EXPECT_FALSE(state.purchaseUnit(77, "units/tank", none));
    EXPECT_FALSE(state.purchaseUnit(1, "units/nothing", none));
    // The comparison covers the whole list, so it also shows that cancelling for the unknown
    // player 77 sends no report. That case appears only in the trace.
    EXPECT_EQ(sink->reports, (std::vector<std::string>{"purchase of units/scout failed for insifficient funds",
                                                       "player 77 not found for purchase unit",
                                                       "unable to create defined unit units/nothing"}));
    const std::string trace = guard.debugOutput().text();
    EXPECT_NE(trace.find("purchase of units/scout failed for insufficient funds"), std::string::npos);
    EXPECT_NE(trace.find("player 77 not found for cancel purchase unit"), std::string::npos);
    EXPECT_EQ(state.nextId, 42);
}

// The same hex (4, 4) is tried first as water and then as shore, so terrain and occupation can be
// told apart as reasons for a refusal.
TEST_F(HexStateRulesTest, InsertionRespectsTerrainAndBlocking)
{
    state.setDisplayFactory(std::make_shared<LoggingFactory>(log));
    vx::test::setHex(*vx::currentMap(), {4, 4}, "water");
    auto tank = unitAt(5, 1, {0, 0});
    EXPECT_FALSE(state.insertUnit({4, 4}, 2, tank));
    // The field is 10 hexes wide, so column 40 has no hex at all.
    EXPECT_FALSE(state.insertUnit({40, 4}, 2, tank)) << "off the map";
    auto buoy = unitAt(6, 0, {0, 0});
    buoy->stationary = true;
    EXPECT_FALSE(state.insertUnit({4, 4}, 0, buoy)) << "all water: not even a fixed unit";
    vx::test::setHex(*vx::currentMap(), {4, 4}, "shore");
    EXPECT_TRUE(state.insertUnit({4, 4}, 0, buoy)) << "a fixed unit needs one edge that is not water";
    EXPECT_FALSE(state.insertUnit({4, 4}, 0, tank)) << "one open edge would let the tank stand, but the buoy blocks";

    // Drops what placing the buoy has logged, so that the tank's create line is the first entry.
    log.clear();
    ASSERT_TRUE(state.insertUnit({2, 2}, 4, tank));
    EXPECT_EQ(tank->position, HexCoord(2, 2));
    EXPECT_EQ(tank->orientation, 4);
    EXPECT_EQ(log.at(0), "create 5 owner 1 colour 1 ");
    auto other = unitAt(7, 3, {0, 0});
    EXPECT_FALSE(state.insertUnit({2, 2}, 0, other));
    // The trace names both the refused unit and the one in the way, which shows that the refusal
    // came from the blocking rule and not from the terrain.
    EXPECT_NE(guard.debugOutput().text().find("unable to insert unit 7 hex is occupied by 5"), std::string::npos);
    auto infantry = unitAt(8, 3, {0, 0});
    infantry->blocking = false;
    EXPECT_TRUE(state.insertUnit({2, 2}, 0, infantry)) << "non-blocking units share any hex";
    EXPECT_TRUE(state.hasBlockingUnitAt({2, 2}));
    EXPECT_FALSE(state.hasBlockingUnitAt({3, 2}));
    // The buoy, the tank and the infantry are in; the refused unit 7 is not.
    EXPECT_EQ(state.units.size(), 3u);
}

TEST_F(HexStateRulesTest, FailingDisplaysKeepTheUnitOut)
{
    auto factory = std::make_shared<LoggingFactory>(log);
    state.setDisplayFactory(factory);
    // Attaching comes first, while there are no units yet. From then on an inserted unit needs its
    // display attached at once, and that is the step failAttach breaks.
    ASSERT_TRUE(state.attachDisplays());
    factory->failAttach = true;
    auto u = unitAt(5, 1, {0, 0});
    EXPECT_FALSE(state.insertUnit({1, 1}, 0, u));
    EXPECT_EQ(u->position, HexCoord(1, 1)) << "the partial effect stays";
    EXPECT_TRUE(state.units.empty());
    // The same unit can be tried on the same hex again because the first attempt left it out of
    // the list. This time the failure comes one step earlier, when the display is made.
    factory->failCreate = true;
    EXPECT_FALSE(state.insertUnit({1, 1}, 0, u));
    const std::string trace = guard.debugOutput().text();
    EXPECT_NE(trace.find("unit display unable to connect"), std::string::npos);
    EXPECT_NE(trace.find("unable to create display object"), std::string::npos);
}

// Goes through removal and three unloadings: one that works, one refused before anything changes,
// and one that fails halfway and has to be undone. Clearing the log before the calls under test
// leaves only their own lines.
TEST_F(HexStateRulesTest, RemovalAndUnloadingDetachDisplays)
{
    const auto factory = std::make_shared<LoggingFactory>(log);
    state.setDisplayFactory(factory);
    auto u = unitAt(5, 1, {0, 0});
    ASSERT_TRUE(state.insertUnit({1, 1}, 0, u));
    log.clear();
    EXPECT_TRUE(state.removeUnit(5));
    EXPECT_EQ(log, (Log{"detach"}));
    EXPECT_TRUE(state.units.empty());
    EXPECT_FALSE(state.removeUnit(5));

    auto carrier = std::make_shared<Carrier>();
    carrier->id = 11;
    carrier->playerId = 1;
    carrier->terrainSpeeds = {{vx::TerrainType::Open, {3, 1}}};
    carrier->passenger = unitAt(12, 1, {0, 0});
    ASSERT_TRUE(state.insertUnit({3, 3}, 1, carrier));
    log.clear();
    int32_t unloaded = 0;
    EXPECT_TRUE(state.unloadTransport(11, unloaded));
    EXPECT_EQ(unloaded, 12);
    // The list still holds one unit: the passenger has taken the transport's place instead of
    // joining it.
    ASSERT_EQ(state.units.size(), 1u);
    EXPECT_EQ(state.units.front(), carrier->passenger);
    EXPECT_EQ(carrier->passenger->position, HexCoord(3, 3));
    EXPECT_EQ(carrier->passenger->orientation, 3);
    // The order matters here: the detach calls come before the new display is made, and that
    // display is then given position, orientation, hit points and buffs. Without these it would
    // not show the unit as it stands.
    EXPECT_EQ(log, (Log{"detach", "deselect", "detach", "create 12 owner 1 colour 1 ", "position 3,3", "orientation 3",
                        "hitpoints 0/0", "buffs"}));

    // A passenger that could not stand on the transport's hex leaves everything as it was.
    auto boat = std::make_shared<Carrier>();
    boat->id = 13;
    boat->playerId = 1;
    boat->terrainSpeeds = {{vx::TerrainType::Open, {3, 1}}};
    boat->passenger = unitAt(14, 1, {0, 0});
    // Without any terrain speed the passenger cannot stand on the open hex where the transport
    // itself may be.
    boat->passenger->terrainSpeeds.clear();
    ASSERT_TRUE(state.insertUnit({4, 4}, 1, boat));
    log.clear();
    unloaded = 0;
    EXPECT_FALSE(state.unloadTransport(13, unloaded));
    EXPECT_EQ(unloaded, 0);
    EXPECT_EQ(state.units.back(), boat);
    // An empty log shows that the terrain is checked before any display is touched, so there is
    // nothing to undo.
    EXPECT_EQ(log, Log{});

    // A passenger that cannot be given its display: both units go back as they were.
    auto truck = std::make_shared<Carrier>();
    truck->id = 15;
    truck->playerId = 1;
    truck->terrainSpeeds = {{vx::TerrainType::Open, {3, 1}}};
    truck->passenger = unitAt(16, 1, {0, 0});
    ASSERT_TRUE(state.insertUnit({5, 4}, 2, truck));
    // Keeps the passenger's display pointer, so that the check further down can demand the very
    // same object and not just an equal one.
    const auto aboard = truck->passenger->getDisplay();
    // Copies the list of shared pointers. The later comparison goes by pointer and order, so the
    // truck must be back at its old place in the list.
    const Unit::Units before = state.units;
    factory->failCreate = true;
    unloaded = 0;
    EXPECT_FALSE(state.unloadTransport(15, unloaded));
    factory->failCreate = false;
    EXPECT_EQ(unloaded, 0);
    EXPECT_EQ(state.units, before);
    EXPECT_EQ(truck->position, HexCoord(5, 4));
    // A plain insertUnit that fails leaves the new position on the unit, but a failed unloading
    // must not: the passenger is back at (0, 0), not on the truck's hex (5, 4).
    EXPECT_EQ(truck->passenger->position, HexCoord(0, 0));
    EXPECT_EQ(truck->passenger->getDisplay(), aboard);

    // A unit without a display from the state (the null one every unit holds) is removed as well.
    HexState bare;
    // Pushed straight into the list of a state that has no display factory, so no display was ever
    // made for it.
    bare.units.push_back(unitAt(9, 1, {0, 0}));
    EXPECT_TRUE(bare.removeUnit(9));
    // Starts at -1, which no unit here has as its id, to show that a failed unloading leaves the
    // variable alone.
    int32_t passenger = -1;
    bare.units.push_back(unitAt(10, 1, {0, 0}));
    // An empty transport stays in play: there is nothing to unload.
    EXPECT_FALSE(bare.unloadTransport(10, passenger));
    EXPECT_EQ(passenger, -1) << "an empty transport";
    EXPECT_EQ(bare.units.size(), 1u);
    EXPECT_FALSE(bare.unloadTransport(11, passenger));
}

// Three units cover the cases: 5 belongs to player 1, 6 to nobody and 7 to the other team.
TEST_F(HexStateRulesTest, LookupsAndSides)
{
    state.units.push_back(unitAt(5, 1, {0, 0}));
    state.units.push_back(unitAt(6, 0, {1, 0}));
    state.units.push_back(unitAt(7, 3, {2, 0}));
    EXPECT_EQ(state.playerIds(false), (std::vector<int32_t>{1, 2, 3, static_cast<int32_t>(Player::firstCpuId)}));
    // With true the computer player is left out and the three human players remain, in the order
    // of the list.
    EXPECT_EQ(state.playerIds(true), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_TRUE(state.isNeutralUnit(6));
    EXPECT_FALSE(state.isNeutralUnit(5));
    // An id without a unit is not neutral either, so false from this call does not prove that the
    // unit has an owner.
    EXPECT_FALSE(state.isNeutralUnit(99));
    EXPECT_TRUE(state.isFriendlyUnit(5, 2)) << "teammates";
    EXPECT_FALSE(state.isFriendlyUnit(7, 2));
    EXPECT_TRUE(state.isOtherPlayersUnit(5, 2)) << "a teammate's unit is another player's";
    EXPECT_FALSE(state.isOtherPlayersUnit(5, 1));
    EXPECT_FALSE(state.isOtherPlayersUnit(6, 1)) << "no owner";
    std::shared_ptr<Unit> found;
    EXPECT_TRUE(state.findUnit(7, found));
    EXPECT_EQ(found->position, HexCoord(2, 0));
    vx::UnitOrders orders;
    found->path = {{3, 0}};
    EXPECT_TRUE(state.getUnitOrders(7, orders));
    EXPECT_EQ(orders.path, found->path);
    EXPECT_TRUE(state.clearUnitOrders(7));
    // The unit found earlier is the state's own object, so clearing the orders by id empties the
    // path seen through this pointer.
    EXPECT_TRUE(found->path.empty());
    EXPECT_FALSE(state.getUnitOrders(99, orders));
}

// A player is tied to a map slot by its location. Slot 0 has no override and gives the game's 300,
// slot 1 gives its own 900. Without a matching player or without a map there is no slot to ask,
// and the game's 300 applies again.
TEST_F(HexStateRulesTest, StartingGoldFollowsTheSlotOverride)
{
    auto map = vx::currentMap();
    vx::PlayerSlot plain;
    plain.slot = 0;
    vx::PlayerSlot rich;
    rich.slot = 1;
    rich.overrideMapStartingGold = true;
    rich.startingGold = 900;
    map->slots = {plain, rich};
    state.players[0].location = 0;
    state.players[1].location = 1;
    EXPECT_EQ(state.startingGoldFor(1), 300);
    EXPECT_EQ(state.startingGoldFor(2), 900);
    EXPECT_EQ(state.startingGoldFor(55), 300);
    vx::setCurrentMap(nullptr);
    EXPECT_EQ(state.startingGoldFor(2), 300);
}

// Every unit sees 2 hexes. Player 1 has a unit at (0, 2), player 2 is its teammate without units,
// player 3 is the enemy, and one neutral unit stands at (8, 3), next to the enemy at (6, 2).
TEST_F(HexStateRulesTest, FogOfWar)
{
    auto own = unitAt(5, 1, {0, 2});
    auto nearEnemy = unitAt(6, 3, {2, 2});
    auto farEnemy = unitAt(7, 3, {6, 2});
    auto beacon = unitAt(8, 3, {9, 5});
    // This unit and the prisoner are far from player 1's only unit; the flags set on them are what
    // puts them on player 1's list.
    beacon->alwaysVisible = true;
    auto prisoner = unitAt(9, 3, {9, 0});
    prisoner->pow = true;
    auto neutral = unitAt(10, 0, {8, 3});
    // The order of this list is the order in which the ids are expected back from visibleUnitIds.
    for (const auto& u : {own, nearEnemy, farEnemy, beacon, prisoner, neutral})
        state.units.push_back(u);
    // The units were pushed directly into the list, so the state has to work out again whatever it
    // derives from them.
    state.onRestored();

    struct Case {
        uint32_t player;
        std::vector<int32_t> visible;
    };
    // Player 1 sees unit 6 two hexes away but not unit 7, six columns off, and player 2 sees the
    // same through its teammate. Player 3 sees unit 5 from unit 6, and the neutral unit from unit
    // 7. Player 0 is treated as the owner of the neutral unit, which sees unit 7 but neither 5 nor
    // 6.
    for (const Case& c : {Case{1, {5, 6, 8, 9}}, Case{2, {5, 6, 8, 9}}, Case{3, {5, 6, 7, 8, 9, 10}},
                          Case{0, {7, 8, 9, 10}}}) {
        EXPECT_EQ(state.visibleUnitIds(c.player), c.visible) << "player " << c.player;
    }
    EXPECT_TRUE(state.isUnitIdVisibleTo(6, 2));
    EXPECT_FALSE(state.isUnitIdVisibleTo(7, 1));
    EXPECT_FALSE(state.isUnitIdVisibleTo(99, 1));

    EXPECT_TRUE(state.canPlayerSeeHex(1, {2, 2}));
    EXPECT_TRUE(state.canPlayerSeeHex(2, {2, 2})) << "through a teammate's unit";
    EXPECT_FALSE(state.canPlayerSeeHex(1, {3, 2}));
    // This holds for hexes only: the list of visible units for player 0 above is still limited.
    EXPECT_TRUE(state.canPlayerSeeHex(0, {3, 2})) << "player 0 sees every hex";
    HexState empty;
    // Column 300 lies off the map, so for player 0 the answer does not depend on the hex or on any
    // unit.
    EXPECT_TRUE(empty.canPlayerSeeHex(0, {300, 2}));
    EXPECT_FALSE(empty.canPlayerSeeHex(1, {0, 0}));
}

TEST_F(HexStateRulesTest, GoldCardsKillsAndTurnFigures)
{
    // One more than the 150 in hand is refused without taking anything; otherwise the next line
    // could not spend the full amount.
    EXPECT_FALSE(state.spendGold(151, 1));
    EXPECT_TRUE(state.spendGold(150, 1));
    EXPECT_EQ(gold(1), 0);
    EXPECT_FALSE(state.spendGold(1, 42));

    state.players[0].cards = {{1, "a"}, {4, "b"}, {4, "c"}, {6, "d"}};
    // Two cards share the id 4. Only the first goes, so "c" moves up to index 1.
    EXPECT_TRUE(state.removePlayerCard(4, 1));
    ASSERT_EQ(state.players[0].cards.size(), 3u);
    EXPECT_EQ(state.players[0].cards[1].code, "c");
    EXPECT_FALSE(state.removePlayerCard(5, 1));
    EXPECT_FALSE(state.removePlayerCard(1, 42));

    auto tank = unitAt(5, 3, {0, 0});
    tank->name = "tank";
    auto own = unitAt(6, 1, {1, 0});
    own->name = "scout";
    state.units = {tank, own};
    // Each pair gives the unit killed and the player who killed it. No unit has the id 99, so the
    // third pair adds nothing and player 1 ends with 2 kills in the turn. Kills are counted under
    // the unit's name.
    state.recordKills({{5, 1}, {6, 1}, {99, 1}});
    EXPECT_EQ(state.players[0].killsOf("tank"), 1);
    EXPECT_EQ(state.players[0].killsOf("scout"), 1) << "a unit killed by its own owner counts both ways";
    EXPECT_EQ(state.players[0].unitsLost, 1);
    EXPECT_EQ(state.players[2].unitsLost, 1);
    EXPECT_EQ(state.players[2].turnUnitsLost, 1);
    EXPECT_EQ(state.players[0].turnKills, 2);
    // A reference into the player list: it stays valid because no player is added or removed
    // below.
    Player& figures = state.players[1];
    figures.turnGoldEarned = 35;
    figures.turnSpare = 1;
    figures.turnVictoryPoints = 2;
    figures.surrendered = true;
    figures.forfeited = true;
    state.clearTurnStats();
    EXPECT_EQ(state.players[0].turnKills, 0);
    EXPECT_EQ(state.players[2].turnUnitsLost, 0);
    // The total for the whole game survives; only the figure for the turn went back to 0.
    EXPECT_EQ(state.players[2].unitsLost, 1);
    // All seven figures of the turn, the two flags too.
    EXPECT_EQ(figures.turnGoldEarned, 0);
    EXPECT_EQ(figures.turnSpare, 0);
    EXPECT_EQ(figures.turnVictoryPoints, 0);
    EXPECT_FALSE(figures.surrendered);
    EXPECT_FALSE(figures.forfeited);

    vx::GameOutcome outcome;
    outcome.winningTeam = 1;
    state.setGameOver(outcome);
    EXPECT_TRUE(state.gameOver);
    EXPECT_EQ(state.outcome.winningTeam, 1);
}

TEST_F(HexStateRulesTest, ExtendingAPathSearchesFromItsEnd)
{
    state.setDisplayFactory(std::make_shared<LoggingFactory>(log));
    auto u = unitAt(5, 1, {0, 0});
    ASSERT_TRUE(state.insertUnit({0, 0}, 0, u));
    // The building stands on the straight way from (0, 0) to (3, 0), so the path has to bend.
    auto wall = unitAt(6, 3, {0, 0});
    wall->unitType = UnitType::Building;
    ASSERT_TRUE(state.insertUnit({2, 0}, 0, wall));
    log.clear();
    EXPECT_TRUE(state.extendUnitPath(5, {3, 0}));
    EXPECT_EQ(u->path.back(), HexCoord(3, 0));
    EXPECT_EQ(std::count(u->path.begin(), u->path.end(), HexCoord(2, 0)), 0) << "around the building";
    const size_t length = u->path.size();
    EXPECT_TRUE(state.extendUnitPath(5, {3, 2}));
    // From (3, 0) to (3, 2) it is two steps down the column. Exactly two more entries mean the old
    // path was kept and the search began at its end, not at the unit.
    EXPECT_EQ(u->path.size(), length + 2);
    vx::test::setHex(*vx::currentMap(), {9, 5}, "water");
    EXPECT_FALSE(state.extendUnitPath(5, {9, 5}));
    EXPECT_FALSE(state.extendUnitPath(99, {3, 0}));
    EXPECT_EQ(log.at(0), "marker path");
}

TEST_F(HexStateRulesTest, PathsShownOnlyWhileAttached)
{
    state.setDisplayFactory(std::make_shared<LoggingFactory>(log));
    ASSERT_TRUE(state.insertUnit({0, 0}, 0, unitAt(5, 1, {0, 0})));
    log.clear();
    state.showPaths(true);
    EXPECT_TRUE(log.empty());
    // Switches the same request from silent to effective. The log is cleared once more so that
    // only the line from showPaths is left.
    state.attachDisplays();
    log.clear();
    state.showPaths(false);
    EXPECT_EQ(log, (Log{"pathHidden"}));
}
