/*
 * Tests turn processing at two levels: whole turns run through the fixture's process, and single
 * phases called directly on a HexTurner that was given a state. The fixture registers the unit
 * table and a small map process-wide. A test adjusts the map's slots and scheduled units first,
 * then builds a state, runs turn 0 to place headquarters and map objects, and only then adds its
 * own units. Results are read back from three places: the changed state, the list of playback
 * events, and fields left on the turner such as outcome, eliminatedPlayerIds and awardsGiven.
 * Expected random draws are replayed beside the turner with GameRandom, so a change in the number
 * or order of draws fails a test.
 */
#include "world/HexTurner.h"
#include "world/PlaybackFixtures.h"

#include "world/DefinedUnitFactory.h"
#include "world/GameRandom.h"
#include "world/HexPlayback.h"
#include "world/ImmobilizeBuff.h"
#include "world/KillTrigger.h"
#include "world/MoveTrigger.h"
#include "world/NullOrder.h"
#include "world/SetDeckOrder.h"
#include "world/PlaybackAddUnit.h"
#include "world/PlaybackMessage.h"
#include "world/PlaybackRemoveUnit.h"
#include "world/ProtectUnitObjective.h"
#include "world/RecordDisplayFactory.h"
#include "world/TurnContext.h"
#include "world/NoServerCalls.h"
#include "world/SurrenderOrder.h"
#include "world/AwardServer.h"

#include "brask/io/FileInput.h"
#include "brask/io/PersistableFactory.h"
#include "support/PlatformGuard.h"
#include "support/TestMaps.h"
#include "support/Persistence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using vx::GameOutcome;
using vx::GameRandom;
using vx::HexCoord;
using vx::HexState;
using vx::HexTurner;
using vx::PlaybackEvents;
using vx::Player;
using vx::PlayerSlot;
using vx::Unit;

namespace {

// The id the fixture's one computer slot gets during set-up. It is unsigned like the other player
// ids, while messagesTo takes a signed id, hence the cast where the two meet.
constexpr uint32_t cpu0 = Player::firstCpuId;

// An order that notes its application in a shared log.
class NotingOrder : public vx::Order {
    VX_PERSISTABLE(NotingOrder)
public:
    // Binds nothing, so name, log and ok are not part of what a written order would carry; these
    // orders are handed to the turner as live objects.
    static void bindFields(vx::ObjectBinder<NotingOrder>&) {}
    // Leaves log null, and apply dereferences log without a check, so an order that is going to be
    // applied has to come from the other constructor.
    NotingOrder() = default;
    NotingOrder(std::string name, std::shared_ptr<std::vector<std::string>> log, bool ok = true)
        : name(std::move(name)), log(std::move(log)), ok(ok)
    {
    }
    // The name is logged before the result is returned, so an order that fails still appears in
    // the log. The interleaving test relies on that to see that the failing order was the last one
    // applied.
    bool apply(uint32_t, HexState&, vx::UnitIdMap&, vx::PlaybackEvents&, vx::KillList&, uint32_t&) override
    {
        log->push_back(name);
        return ok;
    }
    std::string name;
    std::shared_ptr<std::vector<std::string>> log;
    bool ok = true;
};

// A negative team stands for a slot without one: hasTeam becomes false and team is set to 0.
// slot(2, pos, true) therefore gives a computer slot without a team, while a team argument of 0
// gives hasTeam true with the same number 0.
PlayerSlot slot(int32_t number, const HexCoord& pos, bool cpu = false, int32_t team = -1)
{
    PlayerSlot s;
    s.slot = number;
    s.pos = pos;
    s.cpu = cpu;
    s.hasTeam = team >= 0;
    s.team = team < 0 ? 0 : team;
    return s;
}


// The bundled unit table, a 14 x 10 field with two human slots, one computer slot, a resource and
// a control point, and a game state of the joined players that records its playback.
class HexTurnerTest : public ::testing::Test {
protected:
    // Needs VX_SOURCE_DIR to find the unit table. A failed ASSERT here keeps the test body from
    // running, though TearDown still runs. The table has to be registered before any unit can be
    // restored by its definition name, which both the set-up turn and addUnit depend on.
    void SetUp() override
    {
        const char* sourceDir = std::getenv("VX_SOURCE_DIR");
        ASSERT_NE(sourceDir, nullptr);
        auto table = std::make_shared<vx::DefinedUnitFactory>();
        ASSERT_TRUE(table->loadTables(std::make_shared<vx::FileInput>(std::string(sourceDir) + "/data/units.txt")));
        vx::PersistableFactory::instance()->addDefinedFactory(table);
        map = vx::test::fieldMap(14, 10);
        map->slots = {slot(0, HexCoord(1, 1)), slot(1, HexCoord(12, 8)), slot(2, HexCoord(12, 1), true)};
        map->resources = {HexCoord(6, 2)};
        map->controlPoints = {HexCoord(7, 7)};
        // Registers the same object the map member points to, so whatever a test changes through
        // map afterwards is what the turn processing finds.
        vx::setCurrentMap(map);
    }
    // The factory table and the current map outlive a fixture object, so both are taken back here;
    // otherwise the next test would start with this one's registrations.
    void TearDown() override
    {
        vx::PersistableFactory::instance()->clearDefinedFactories();
        vx::setCurrentMap(nullptr);
    }

    // Returns a state on which turn 0 has not been processed yet. Tests of the set-up itself start
    // from here and others use setUpGame. The 400 is the gold that later tests count from, and a
    // player who reaches the 20 in points ends the game in TurnLimitAndVictoryPointsEndTheGame.
    std::shared_ptr<HexState> newGame(std::vector<Player> players)
    {
        auto state = std::make_shared<HexState>();
        state->setup("game", 1, "", 400, 20, players);
        return state;
    }

    // Turn processing as its owner does it: a recording factory on the state and the turner.
    bool process(const std::shared_ptr<HexState>& state, int32_t turn, const HexTurner::PlayerOrders& orders,
                 PlaybackEvents& events, HexTurner* outTurner = nullptr, uint32_t setupSeed = 77)
    {
        // The seed source set below is a lambda without captures, which can read a static variable
        // but not the parameter. Each call overwrites the value, so a turner kept by the caller
        // would read the seed of the latest process call.
        static uint32_t seed = 0;
        seed = setupSeed;
        // One recording factory serves both the state and the turner, so displays made by either
        // write into the same event list in the order things happen.
        auto factory = std::make_shared<vx::RecordDisplayFactory>(events, &state->triggers);
        state->setDisplayFactory(factory);
        HexTurner local;
        // A test that wants to look at the outcome or the awards passes its own turner, already
        // configured; turn, state, display factory and seed source are still set here and replace
        // what it had.
        HexTurner& turner = outTurner ? *outTurner : local;
        turner.setTurn(turn);
        turner.setState(state);
        turner.setDisplayFactory(factory);
        turner.setSetupSeedSource([] { return seed; });
        std::vector<int32_t> eliminated;
        const bool ok = turner.processTurn(orders, events, eliminated);
        // The recording displays point at this call's event list.
        state->setDisplayFactory(nullptr);
        for (const auto& unit : state->units)
            unit->setDisplay(nullptr);
        return ok;
    }

    // Runs turn 0 on the map as it stands at the call, so a test that needs other slots assigns
    // map->slots first. The events of that run are dropped, and the tests begin with an empty list
    // of their own.
    std::shared_ptr<HexState> setUpGame(std::vector<Player> players = {vx::test::makePlayer(1, 0), vx::test::makePlayer(2, 1)})
    {
        auto state = newGame(std::move(players));
        PlaybackEvents events;
        EXPECT_TRUE(process(state, 0, {}, events));
        return state;
    }

    // Creates a unit in play without a purchase or a mission schedule. The id comes from nextId,
    // just as for units the turner adds, so it cannot collide with those already placed and can be
    // used at once in kill lists, objectives and triggers.
    std::shared_ptr<Unit> addUnit(HexState& state, uint32_t owner, const std::string& definition, const HexCoord& at)
    {
        std::shared_ptr<Unit> unit;
        EXPECT_TRUE(vx::PersistableFactory::instance()->restore(definition, unit));
        unit->resetState();
        unit->id = state.nextId++;
        unit->setOwner(owner);
        EXPECT_TRUE(state.insertUnit(at, 3, unit));
        return unit;
    }

    // The reference points into state.players and shows later changes to that entry; it is not a
    // copy. An id that is not in the game throws, which fails the test at this point instead of
    // handing back a made-up player.
    static const Player& player(const HexState& state, uint32_t id)
    {
        for (const Player& p : state.players) {
            if (p.id == id)
                return p;
        }
        throw std::runtime_error("no player");
    }

    // Keeps the order of the events, since the inactivity test compares whole lists. Events of
    // other kinds and messages to other players are passed over.
    static std::vector<std::string> messagesTo(const PlaybackEvents& events, int32_t playerId)
    {
        std::vector<std::string> texts;
        for (const auto& event : events) {
            if (auto m = std::dynamic_pointer_cast<vx::PlaybackMessage>(event); m && m->playerId == playerId)
                texts.push_back(m->message);
        }
        return texts;
    }

    // Shared with the process-wide current map set in SetUp; tests edit it in place before the
    // turn that should see the change.
    std::shared_ptr<vx::HexMap> map;
};


VX_DEFINE_PERSISTABLE(NotingOrder)

} // namespace

TEST_F(HexTurnerTest, SetUpMakesAPlayableGame)
{
    auto scheduled = std::shared_ptr<Unit>();
    ASSERT_TRUE(vx::PersistableFactory::instance()->restore("units/infantry", scheduled));
    scheduled->id = 500;
    scheduled->playerId = 3; // slot 2: the computer
    scheduled->position = HexCoord(11, 2);
    // A computer player pays for its scheduled units, so the cost has to be 0 for the check below
    // to find all 400 gold still there.
    scheduled->cost = 0;
    map->missionUnits[0] = {scheduled};
    auto hqTrigger = std::make_shared<vx::KillTrigger>();
    hqTrigger->useCpuHq = true;
    map->gameTriggers.triggers = {hqTrigger};

    auto state = newGame({vx::test::makePlayer(1, 0), vx::test::makePlayer(2, 1)});
    PlaybackEvents events;
    ASSERT_TRUE(process(state, 0, {}, events));
    // Placing headquarters, map objects and the turn 0 mission unit changes the state but records
    // no playback.
    EXPECT_TRUE(events.empty());

    ASSERT_EQ(state->players.size(), 3u);
    std::set<int32_t> locations;
    std::set<vx::PlayerColor> colours;
    for (const Player& p : state->players) {
        locations.insert(p.location);
        colours.insert(p.color);
        EXPECT_GE(static_cast<int32_t>(p.color), 1);
        EXPECT_LE(static_cast<int32_t>(p.color), 8);
        EXPECT_FALSE(p.dead);
        EXPECT_EQ(p.gold, 400);
        EXPECT_EQ(p.goldEarned, 400u);
        std::shared_ptr<Unit> hq;
        ASSERT_TRUE(state->findUnit(p.hqId, hq));
        EXPECT_EQ(hq->getDefinedName(), p.isCpu() ? "units/cpuhq" : "units/hq");
        EXPECT_EQ(hq->playerId, p.id);
        EXPECT_EQ(hq->orientation, 3);
    }
    // Comparing sets shows that each slot was handed out exactly once without fixing which human
    // got which: the humans may have 0 and 1 either way round, and the computer has 2 because that
    // is the map's one computer slot.
    EXPECT_EQ(locations, (std::set<int32_t>{0, 1, 2}));
    EXPECT_EQ(colours.size(), 3u);
    EXPECT_EQ(player(*state, cpu0).location, 2);
    EXPECT_NE(player(*state, cpu0).team, player(*state, 1).team);

    ASSERT_EQ(state->controlPointIds.size(), 1u);
    std::shared_ptr<Unit> point;
    ASSERT_TRUE(state->findUnit(state->controlPointIds[0], point));
    EXPECT_EQ(point->position, HexCoord(7, 7));
    EXPECT_EQ(point->playerId, 0u);
    // The scheduled unit is looked up by its hex because it does not keep the id 500 it has on the
    // map.
    const auto arrived = std::find_if(state->units.begin(), state->units.end(),
                                      [](const auto& u) { return u->position == HexCoord(11, 2); });
    ASSERT_NE(arrived, state->units.end());
    EXPECT_EQ((*arrived)->playerId, cpu0);
    EXPECT_EQ(state->units.size(), 6u); // three headquarters, resource, control point, mission unit
    // Six units numbered from 1 use up 1 to 6, which leaves 7. The 500 on the map's unit does not
    // push the counter up.
    EXPECT_EQ(state->nextId, 7);

    // The game's trigger follows the computer headquarters; the map's stays unbound.
    auto bound = std::dynamic_pointer_cast<vx::KillTrigger>(state->triggers.triggers.at(0));
    EXPECT_EQ(bound->unitId, player(*state, cpu0).hqId);
    EXPECT_EQ(hqTrigger->unitId, 0);
}

TEST_F(HexTurnerTest, SetUpIsReproducibleFromItsSeed)
{
    // Both rounds start from a fresh state and share the map and the seed 1234. Whole documents
    // are compared, so any field that depended on something other than these inputs would show up
    // as a difference.
    std::string texts[2];
    for (auto& text : texts) {
        auto state = newGame({vx::test::makePlayer(1, 0), vx::test::makePlayer(2, 1)});
        PlaybackEvents events;
        ASSERT_TRUE(process(state, 0, {}, events, nullptr, 1234));
        text = vx::test::documentOf(*state);
    }
    EXPECT_EQ(texts[0], texts[1]);
}

TEST_F(HexTurnerTest, TeamMatesShareTheirMapGroup)
{
    map->slots = {slot(0, HexCoord(1, 1), false, 0), slot(1, HexCoord(1, 8), false, 0),
                  slot(2, HexCoord(12, 1), false, 1), slot(3, HexCoord(12, 8), false, 1)};
    // Where a team lands is drawn, so several seeds are tried.
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        auto state = newGame({vx::test::makePlayer(1, 0), vx::test::makePlayer(2, 1), vx::test::makePlayer(3, 0), vx::test::makePlayer(4, 1)});
        PlaybackEvents events;
        ASSERT_TRUE(process(state, 0, {}, events, nullptr, seed));
        // Slots 0 and 1 form one map group and 2 and 3 the other, so halving the location gives
        // the group: 0 and 1 give 0, 2 and 3 give 1. The checks ask only that team-mates share a
        // group and opponents do not, because either team may get either side.
        const auto group = [&](uint32_t id) { return player(*state, id).location / 2; };
        EXPECT_EQ(group(1), group(3));
        EXPECT_EQ(group(2), group(4));
        EXPECT_NE(group(1), group(2));
    }
}

TEST_F(HexTurnerTest, SetUpRefusesWhatTheMapCannotHold)
{
    struct Case {
        const char* what;
        std::vector<PlayerSlot> slots;
        std::vector<Player> players;
    };
    std::vector<PlayerSlot> nine;
    std::vector<Player> ninePlayers;
    std::vector<PlayerSlot> nineCpu;
    for (int32_t i = 0; i < 9; ++i) {
        nine.push_back(slot(i, HexCoord(i, 0)));
        ninePlayers.push_back(vx::test::makePlayer(static_cast<uint32_t>(i + 1), i));
        nineCpu.push_back(slot(i, HexCoord(i, 0), true));
    }
    // The first case has two slots for two players, but one belongs to the computer, so a human is
    // left over. Nine players or nine computer slots go beyond the eight colours the set-up hands
    // out. In the last case (40, 40) lies outside the 14 x 10 field, so the headquarters of that
    // slot has nowhere to stand.
    const std::vector<Case> cases{
        {"more players than slots", {slot(0, HexCoord(1, 1)), slot(1, HexCoord(3, 3), true)}, {vx::test::makePlayer(1, 0), vx::test::makePlayer(2, 1)}},
        {"more players than colours", nine, ninePlayers},
        {"more computer slots than computer players", nineCpu, {}},
        {"slot without room for its headquarters", {slot(0, HexCoord(40, 40)), slot(1, HexCoord(3, 3))},
         {vx::test::makePlayer(1, 0), vx::test::makePlayer(2, 1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        map->slots = c.slots;
        auto state = newGame(c.players);
        PlaybackEvents events;
        EXPECT_FALSE(process(state, 0, {}, events));
    }
}

TEST_F(HexTurnerTest, InterleavingKeepsEachPlayersOrderAndDrawsFirst)
{
    auto state = setUpGame();
    auto log = std::make_shared<std::vector<std::string>>();
    // Builds the orders of one player, all writing to the shared log. With lastFails the last
    // order is made to fail after construction, so it needs at least one name.
    const auto orders = [&](std::initializer_list<const char*> names, bool lastFails = false) {
        vx::Orders o;
        for (const char* n : names)
            o.orders.push_back(std::make_shared<NotingOrder>(n, log));
        if (lastFails)
            std::static_pointer_cast<NotingOrder>(o.orders.back())->ok = false;
        return o;
    };
    HexTurner turner;
    turner.setState(state);
    turner.random = 0;
    // Draws: 5 % 2 = 1 takes b1 and empties that entry; the rest come from entry 0.
    const auto sequence = turner.interleaveOrders({{1, orders({"a1", "a2"})}, {2, orders({"b1"})}});
    std::vector<std::string> names;
    for (const auto& [playerId, order] : sequence)
        names.push_back(std::to_string(playerId) + std::static_pointer_cast<NotingOrder>(order)->name);
    EXPECT_EQ(names, (std::vector<std::string>{"2b1", "1a1", "1a2"}));
    // Three orders cost three steps, including those made when only player 1's entry is left and
    // there is nothing to choose between. Saving such a draw would shift every later random value
    // of the turn.
    uint32_t expected = 0;
    for (int i = 0; i < 3; ++i)
        GameRandom::step(expected);
    EXPECT_EQ(turner.random, expected);

    // Which player comes next varies with the seed, but within one player the order must hold.
    // Splitting the sequence by player id has to give back each list as it was sent, for all
    // twenty seeds.
    for (uint32_t seed = 0; seed < 20; ++seed) {
        turner.random = seed;
        std::vector<std::string> a;
        std::vector<std::string> b;
        for (const auto& [playerId, order] : turner.interleaveOrders({{1, orders({"1", "2"})}, {2, orders({"1", "2"})}}))
            (playerId == 1 ? a : b).push_back(std::static_pointer_cast<NotingOrder>(order)->name);
        EXPECT_EQ(a, (std::vector<std::string>{"1", "2"}));
        EXPECT_EQ(b, (std::vector<std::string>{"1", "2"}));
    }

    // A failing order stops the phase and the turn, but the draws made stay made.
    log->clear();
    PlaybackEvents events;
    const uint32_t before = state->random;
    EXPECT_FALSE(process(state, 1, {{1, orders({"x", "y"}, true)}, {2, orders({"z"})}}, events));
    EXPECT_NE(state->random, before);
    // Nothing ran after y. Whether player 2's z is in the log depends on the draws, so only the
    // last entry is checked.
    EXPECT_EQ(log->back(), "y");
}

TEST_F(HexTurnerTest, OrdersUnderAnIdOutsideTheGameAreDroppedAndTheTurnGoesOn)
{
    vx::test::PlatformGuard guard;
    auto state = setUpGame();
    auto log = std::make_shared<std::vector<std::string>>();
    vx::Orders stranger;
    // The stranger's two orders leave different traces: the deck order would show up as cards on
    // some player, the noting order as an entry in the log. Both have to be missing, while player
    // 1's order from the same turn is applied.
    auto deck = std::make_shared<vx::SetDeckOrder>();
    deck->deck = {"heal"};
    stranger.orders = {deck, std::make_shared<NotingOrder>("stranger", log)};
    vx::Orders own;
    own.orders.push_back(std::make_shared<NotingOrder>("own", log));
    PlaybackEvents events;
    ASSERT_TRUE(process(state, 1, {{99, stranger}, {1, own}}, events));
    EXPECT_EQ(*log, std::vector<std::string>{"own"});
    EXPECT_NE(guard.debugOutput().text().find("orders of player 99 ignored: not in this game"), std::string::npos);
    for (const Player& p : state->players)
        EXPECT_TRUE(p.cards.empty()) << p.id;
}

TEST_F(HexTurnerTest, TheTicksStartWithAnEmptyBlockerList)
{
    auto state = setUpGame();
    auto wall = addUnit(*state, 1, "units/infantry", HexCoord(3, 3));
    // Two entries could be left in the list after the turn: the hex of this unit, gathered because
    // it blocks sight, and the left-over (9, 9) put in by hand. The empty list at the end rules
    // out both.
    wall->blocksLOS = true;
    state->hexList() = {HexCoord(9, 9)};
    PlaybackEvents events;
    ASSERT_TRUE(process(state, 1, {}, events));
    EXPECT_TRUE(state->hexList().empty()) << "the start of the turn gathers, the ticks begin empty";
}

TEST_F(HexTurnerTest, HeadquartersLossSettlesRewardsAndRemovals)
{
    struct Case {
        const char* what;
        std::vector<Player> players;
        bool killTeammates;
        // The player id that goes into the kill list next to the headquarters; 0 stands for a loss
        // that nobody caused.
        uint32_t killer;
        int32_t killerGold; // gold of player 2 afterwards
        std::set<uint32_t> eliminated;
    };
    // Player 4 is on player 1's team. The reward of 400, which brings player 2 from 400 to 800, is
    // paid in the first case alone: it takes a killer, and a fallen player who has no team-mate in
    // the game. When the slot rule takes player 4 along, two players fall and there is still no
    // reward.
    const std::vector<Case> cases{
        {"lone player, killer rewarded", {vx::test::makePlayer(1, 0), vx::test::makePlayer(2, 1)}, false, 2, 800, {1}},
        {"no killer, no reward", {vx::test::makePlayer(1, 0), vx::test::makePlayer(2, 1)}, false, 0, 400, {1}},
        {"team-mate, no reward", {vx::test::makePlayer(1, 0), vx::test::makePlayer(2, 1), vx::test::makePlayer(4, 0)}, false, 2, 400, {1}},
        {"team dies together", {vx::test::makePlayer(1, 0), vx::test::makePlayer(2, 1), vx::test::makePlayer(4, 0)}, true, 2, 400, {1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        map->slots = {slot(0, HexCoord(1, 1)), slot(1, HexCoord(12, 8)), slot(2, HexCoord(1, 8))};
        // Set on every slot because the set-up draws which player gets which; the rule has to
        // apply wherever player 1 ended up.
        for (auto& s : map->slots)
            s.killTeammatesOnDeath = c.killTeammates;
        auto state = setUpGame(c.players);
        // Team numbers are as joined; put player 1's slot in charge for the team rule.
        auto tank = addUnit(*state, 1, "units/heavytank", HexCoord(4, 4));
        auto resource = state->units.begin();
        while ((*resource)->getDefinedName() != "units/resource")
            ++resource;
        (*resource)->setOwner(1);

        HexTurner turner;
        turner.setTurn(3);
        turner.setState(state);
        PlaybackEvents events;
        const int32_t hqId = player(*state, 1).hqId;
        // Each kill is a pair of the destroyed unit's id and the killer's player id. The 7 is the
        // tick that the removal events below must carry.
        turner.eliminatePlayers(events, 7, {{hqId, c.killer}});

        std::set<uint32_t> eliminated;
        for (const Player& p : state->players) {
            if (p.dead) {
                eliminated.insert(p.id);
                EXPECT_EQ(p.turnKilled, 3);
            }
        }
        EXPECT_EQ(eliminated, c.eliminated);
        EXPECT_EQ(player(*state, 2).gold, c.killerGold);
        // The message to the killer goes with the reward, so it is expected exactly in the case
        // where the gold went up.
        EXPECT_EQ(messagesTo(events, 2).size(), c.killerGold > 400 ? 1u : 0u);
        std::shared_ptr<Unit> found;
        EXPECT_FALSE(state->findUnit(hqId, found));
        EXPECT_FALSE(state->findUnit(tank->id, found));
        EXPECT_TRUE(state->findUnit((*resource)->id, found)); // buildings stay
        std::vector<int32_t> removed;
        for (const auto& e : events) {
            if (auto r = std::dynamic_pointer_cast<vx::PlaybackRemoveUnit>(e)) {
                removed.push_back(r->unitId);
                EXPECT_EQ(r->tick, 7);
            }
        }
        // The destroyed headquarters comes first, then the fallen player's tank. In the last case
        // player 4 falls as well, but its headquarters is not in the list, just as the resource
        // owned by player 1 stays on the map.
        EXPECT_EQ(removed, (std::vector<int32_t>{hqId, tank->id}));
    }
}

// Losing a unit under an active protect objective costs its owner the game just as losing a
// headquarters does. The two calls differ only in the killer: with 999, who is not a player, even
// the unit stays, unlike a killer of 0, with whom the loss does count in the headquarters test.
TEST_F(HexTurnerTest, ProtectedUnitsAndUnknownKillers)
{
    auto state = setUpGame();
    auto escort = addUnit(*state, 2, "units/infantry", HexCoord(5, 5));
    auto objective = std::make_shared<vx::ProtectUnitObjective>();
    objective->unitId = escort->id;
    objective->active = true;
    state->objectives.add(objective);

    HexTurner turner;
    turner.setTurn(2);
    turner.setState(state);
    PlaybackEvents events;
    turner.eliminatePlayers(events, 0, {{escort->id, 999}}); // no such killer: ignored entirely
    std::shared_ptr<Unit> found;
    EXPECT_TRUE(state->findUnit(escort->id, found));
    turner.eliminatePlayers(events, 0, {{escort->id, 1}});
    EXPECT_FALSE(state->findUnit(escort->id, found));
    EXPECT_TRUE(player(*state, 2).dead);
    EXPECT_EQ(turner.eliminatedPlayerIds, (std::vector<int32_t>{2}));
}

TEST_F(HexTurnerTest, InactivityWarnsThenForfeits)
{
    struct Case {
        int32_t gap;
        std::vector<std::string> own;
        std::vector<std::string> others;
        bool forfeits;
    };
    // The limit is three turns without orders. A gap of 1 leaves 3 - 1 = 2 turns, a gap of 2
    // leaves 1 and takes the singular \"turn\", and from 3 on the player forfeits. The text still
    // says 3 turns at a gap of 7, since it names the limit and not the gap.
    const std::vector<Case> cases{
        {0, {}, {}, false},
        {1, {"you have not submitted a turn and will forfeit in 2 turns for inactivity"},
         {"?player=1 is inactive and will forfeit in 2 turns"}, false},
        {2, {"you have not submitted a turn and will forfeit in 1 turn for inactivity"},
         {"?player=1 is inactive and will forfeit in 1 turn"}, false},
        {3, {"you forfeit for not submitting an order in the last 3 turns"},
         {"?player=1 forfeit for not submitting an order in the last 3 turns"}, true},
        {7, {"you forfeit for not submitting an order in the last 3 turns"},
         {"?player=1 forfeit for not submitting an order in the last 3 turns"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        auto state = setUpGame();
        HexTurner turner;
        turner.setTurn(10);
        turner.setState(state);
        turner.setInactivityEnabled(true);
        // Turn 10 less the gap is the last turn player 1 submitted; the others are up to date, so
        // any message can only concern player 1.
        for (Player& p : state->players)
            p.lastTurnSubmitted = p.id == 1 ? 10 - c.gap : 10;
        PlaybackEvents events;
        const auto out = turner.checkInactivity(events);
        EXPECT_EQ(messagesTo(events, 1), c.own);
        EXPECT_EQ(messagesTo(events, 2), c.others);
        // The computer player is told about the others' inactivity like a human opponent.
        EXPECT_EQ(messagesTo(events, static_cast<int32_t>(cpu0)), c.others);
        EXPECT_EQ(out.size(), c.forfeits ? 1u : 0u);
        EXPECT_EQ(player(*state, 1).accountForfeits, c.forfeits ? 1 : 0);
        // A forfeit puts the player on the surrendered list, so the elimination is left to the
        // step that handles surrenders. checkInactivity itself only reports, counts the forfeit
        // and enters the id.
        EXPECT_EQ(state->surrenderedPlayerIds.size(), c.forfeits ? 1u : 0u);
    }
}

TEST_F(HexTurnerTest, ForfeitEliminatesInTheSameTurnAndIdleGamesEnd)
{
    {
        auto state = setUpGame();
        // In turn 5 a last submission in turn 2 is a gap of 3, enough to forfeit, while player 2
        // has no gap at all.
        for (Player& p : state->players)
            p.lastTurnSubmitted = p.id == 1 ? 2 : 5;
        HexTurner turner;
        turner.setInactivityEnabled(true);
        PlaybackEvents events;
        ASSERT_TRUE(process(state, 5, {}, events, &turner));
        EXPECT_TRUE(player(*state, 1).dead);
        EXPECT_TRUE(player(*state, 1).forfeited);
        EXPECT_FALSE(turner.gameOver); // the computer and player 2 are still on
    }
    {
        // Without a computer player and with both humans idle for three turns the game ends
        // before anything else happens.
        map->slots = {slot(0, HexCoord(1, 1)), slot(1, HexCoord(12, 8))};
        auto state = setUpGame();
        for (Player& p : state->players)
            p.lastTurnSubmitted = 2;
        HexTurner turner;
        turner.setInactivityEnabled(true);
        PlaybackEvents events;
        ASSERT_TRUE(process(state, 5, {}, events, &turner));
        EXPECT_TRUE(turner.gameOver);
        EXPECT_EQ(turner.outcome.endCause, GameOutcome::EndCause::Inactivity);
        EXPECT_TRUE(events.empty());
        // Ending an abandoned game comes before the check of single players, so nobody is charged
        // with a forfeit although both have the gap for it.
        EXPECT_EQ(player(*state, 1).accountForfeits, 0);
        EXPECT_TRUE(state->gameOver);
    }
}

TEST_F(HexTurnerTest, WinnerCascade)
{
    struct Row {
        int32_t team;
        int32_t points;
        uint32_t gold;
        bool dead;
    };
    struct Case {
        const char* what;
        std::vector<Row> players;
        uint32_t seed;
        GameOutcome::WinCause cause;
        int32_t winner;
    };
    // The rules are tried in the order sole survivor, points, gold, coin toss, and each row is
    // decided by the first that settles it. The 9 points of a dead team lose to the one team
    // alive, but with two teams alive a dead team's 8 points win. Members are added up: 2 + 2
    // beats 3. When the leaders tie on points, gold is compared across all teams, so a team with 1
    // point and 900 gold wins.
    const std::vector<Case> cases{
        {"sole survivor beats points", {{1, 0, 0, false}, {2, 9, 0, true}}, 0, GameOutcome::WinCause::SoleSurvivor, 1},
        {"points", {{1, 3, 0, false}, {2, 5, 0, false}}, 0, GameOutcome::WinCause::VictoryPoints, 2},
        {"eliminated team still counts", {{1, 3, 0, false}, {2, 2, 0, false}, {3, 8, 0, true}}, 0,
         GameOutcome::WinCause::VictoryPoints, 3},
        {"gold among all teams", {{1, 5, 100, false}, {2, 5, 100, false}, {3, 1, 900, false}}, 0,
         GameOutcome::WinCause::GoldEarned, 3},
        {"team totals", {{1, 2, 0, false}, {1, 2, 0, false}, {2, 3, 0, false}}, 0, GameOutcome::WinCause::VictoryPoints, 1},
        // seed 0: next(2) = 5 % 2 = 1, the list stays; seed 1: 69074 % 2 = 0, the two swap.
        {"coin toss keeps", {{1, 5, 100, false}, {2, 5, 100, false}}, 0, GameOutcome::WinCause::CoinToss, 1},
        {"coin toss swaps", {{1, 5, 100, false}, {2, 5, 100, false}}, 1, GameOutcome::WinCause::CoinToss, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built by hand without a set-up: deciding the winner needs only the players and the
        // random value, which is set to the row's seed.
        auto state = std::make_shared<HexState>();
        uint32_t id = 1;
        for (const Row& r : c.players) {
            Player p = vx::test::makePlayer(id++, r.team);
            p.victoryPoints = r.points;
            p.goldEarned = r.gold;
            p.dead = r.dead;
            state->players.push_back(p);
        }
        HexTurner turner;
        turner.setState(state);
        turner.random = c.seed;
        turner.decideWinner();
        EXPECT_EQ(turner.outcome.winCause, c.cause);
        EXPECT_EQ(turner.outcome.winningTeam, c.winner);
    }
}

TEST_F(HexTurnerTest, TurnLimitAndVictoryPointsEndTheGame)
{
    struct Case {
        int32_t turn;
        int32_t points;
        bool over;
        GameOutcome::EndCause cause;
    };
    // Turn 99 is the last that leaves the game open, and turn 100 ends it. The third row ends in
    // turn 50 because player 2 has the 20 points that newGame passes to setup. The cause in the
    // first row is not looked at.
    for (const Case& c : std::vector<Case>{{99, 0, false, {}},
                                           {100, 0, true, GameOutcome::EndCause::TurnLimit},
                                           {50, 20, true, GameOutcome::EndCause::VictoryPoints}}) {
        SCOPED_TRACE(c.turn);
        auto state = setUpGame();
        for (Player& p : state->players)
            if (p.id == 2)
                p.victoryPoints = c.points;
        HexTurner turner;
        PlaybackEvents events;
        ASSERT_TRUE(process(state, c.turn, {}, events, &turner));
        EXPECT_EQ(turner.gameOver, c.over);
        EXPECT_EQ(state->gameOver, c.over);
        if (c.over) {
            EXPECT_EQ(turner.outcome.endCause, c.cause);
            // The outcome has to be on the state as well as on the turner, since the state is what
            // goes on to the next turn.
            EXPECT_EQ(state->outcome.endCause, c.cause);
        }
    }
}

TEST_F(HexTurnerTest, MissionUnitsArriveForTheirSlots)
{
    auto state = setUpGame();
    // On the map a unit's playerId holds the slot number plus 1, with 0 for neutral: 3 means slot
    // 2, the computer. When the unit arrives, this is replaced by the id of the player on that
    // slot.
    const auto scheduled = [&](int32_t id, uint32_t slotPlus1, const HexCoord& at, int32_t cost,
                               const std::string& name = "units/infantry") {
        std::shared_ptr<Unit> unit;
        EXPECT_TRUE(vx::PersistableFactory::instance()->restore(name, unit));
        unit->id = id;
        unit->playerId = slotPlus1;
        unit->position = at;
        unit->cost = cost;
        return unit;
    };
    // Stands on the hex where unit 904 is due and so keeps it from arriving.
    addUnit(*state, 2, "units/heavytank", HexCoord(3, 3));
    // The set-up draws which human slot player 1 gets, so the number to schedule for has to be
    // read from its location.
    const uint32_t humanSlot = static_cast<uint32_t>(player(*state, 1).location + 1);
    // Of the six, four arrive. With 120 gold the computer cannot pay 150 for the first, but that
    // does not stop the list: the second costs 100 and leaves 20. Units for a human are not
    // charged, so the 999 is harmless. 0 and -1 both mean neutral.
    map->missionUnits[4] = {
        scheduled(900, 3, HexCoord(10, 1), 150),       // computer cannot afford it
        scheduled(901, 3, HexCoord(10, 2), 100),       // computer pays
        scheduled(902, humanSlot, HexCoord(2, 5), 999), // a human's unit is free
        scheduled(903, 0, HexCoord(5, 8), 0),          // neutral
        scheduled(904, 0, HexCoord(3, 3), 0),          // blocked hex: never arrives
        scheduled(906, 0xFFFFFFFFu, HexCoord(8, 8), 0), // -1: neutral too
    };
    // The trigger and the objective refer to units by their map ids, 902 and 901. Both have to be
    // rewritten when the units arrive under new ids, or they would wait for units that do not
    // exist.
    auto moved = std::make_shared<vx::MoveTrigger>();
    moved->unitId = 902;
    state->triggers.triggers = {moved};
    auto objective = std::make_shared<vx::ProtectUnitObjective>();
    objective->unitId = 901;
    state->objectives.add(objective);
    for (Player& p : state->players)
        if (p.isCpu())
            p.gold = 120;

    HexTurner turner;
    turner.setTurn(4);
    turner.setState(state);
    PlaybackEvents events;
    const int32_t firstId = state->nextId;
    EXPECT_TRUE(turner.insertMissionUnits(events));
    EXPECT_EQ(player(*state, cpu0).gold, 20);
    ASSERT_EQ(events.size(), 4u);
    std::vector<HexCoord> arrived;
    for (const auto& e : events) {
        auto add = std::dynamic_pointer_cast<vx::PlaybackAddUnit>(e);
        ASSERT_TRUE(add);
        EXPECT_EQ(add->tick, 0);
        arrived.push_back(add->unit->position);
    }
    EXPECT_EQ(arrived, (std::vector<HexCoord>{HexCoord(10, 2), HexCoord(2, 5), HexCoord(5, 8), HexCoord(8, 8)}));
    // Ids are used up only by arrivals, in list order: 901 becomes firstId, 902 firstId + 1, and
    // the two neutral units the next two. The unaffordable and the blocked unit take none.
    EXPECT_EQ(state->nextId, firstId + 4);
    // Units in play fire on their own rhythm: no weapon shared with the map or the playback.
    for (const auto& u : state->units) {
        for (const auto& s : map->missionUnits[4])
            EXPECT_NE(u->weapon.get(), s->weapon.get());
        for (const auto& e : events)
            EXPECT_NE(u->weapon.get(), std::static_pointer_cast<vx::PlaybackAddUnit>(e)->unit->weapon.get());
    }
    std::shared_ptr<Unit> unit;
    ASSERT_TRUE(state->findUnit(firstId, unit));
    EXPECT_EQ(unit->playerId, cpu0);
    EXPECT_EQ(objective->unitId, firstId);
    EXPECT_EQ(moved->unitId, firstId + 1);
    ASSERT_TRUE(state->findUnit(firstId + 2, unit));
    EXPECT_EQ(unit->playerId, 0u);
    ASSERT_TRUE(state->findUnit(firstId + 3, unit));
    EXPECT_EQ(unit->playerId, 0u);

    // The slot of an eliminated player gets nothing.
    for (Player& p : state->players)
        if (p.isCpu())
            p.dead = true;
    map->missionUnits[5] = {scheduled(905, 3, HexCoord(9, 5), 0)};
    turner.setTurn(5);
    events.clear();
    turner.insertMissionUnits(events);
    EXPECT_TRUE(events.empty());
}

// A computer player buys from its headquarters' menu, one unit a turn, on a free starting hex, sent
// after the nearest enemy; it keeps buying while it has the gold and a free hex, and stops without
// either.
TEST_F(HexTurnerTest, AComputerPlayerKeepsBuyingWhileItHasGoldAndRoom)
{
    // Three starting hexes for five turns: the first three turns buy one unit each and fill the
    // region, the last two find no room despite the gold.
    map->slots[2].region.hexes = {HexCoord(11, 1), HexCoord(11, 2), HexCoord(12, 2)};
    auto state = setUpGame();
    Player* computer = state->findPlayer(cpu0);
    ASSERT_TRUE(computer);
    computer->gold = 100000;
    HexTurner turner;
    turner.setState(state);
    std::vector<HexCoord> taken;
    for (int32_t turn = 5; turn < 10; ++turn) {
        SCOPED_TRACE(turn);
        turner.setTurn(turn);
        PlaybackEvents events;
        const int64_t before = computer->gold;
        turner.buyCpuUnits(events);
        // From here on gold is plentiful and room is the one thing missing, so both the event list
        // and the gold must stay as they were.
        if (taken.size() == map->slots[2].region.hexes.size()) {
            EXPECT_TRUE(events.empty()) << "no free starting hex is left";
            EXPECT_EQ(computer->gold, before);
            continue;
        }
        ASSERT_EQ(events.size(), 1u) << "one unit a turn";
        const auto add = std::dynamic_pointer_cast<vx::PlaybackAddUnit>(events.front());
        ASSERT_TRUE(add);
        std::shared_ptr<Unit> bought;
        ASSERT_TRUE(state->findUnit(add->unit->id, bought));
        EXPECT_EQ(bought->playerId, cpu0);
        EXPECT_EQ(bought->unitAi, vx::UnitAi::PursueAny);
        EXPECT_TRUE(map->slots[2].region.contains(bought->position));
        // On its way out: its path ends nearer an enemy headquarters than it stands.
        const std::vector<HexCoord> path = bought->getPath();
        ASSERT_FALSE(path.empty());
        // Distance to the nearest human headquarters still standing. The starting value only has
        // to exceed any distance on this small map, so that the first headquarters found replaces
        // it.
        const auto nearestHq = [&](const HexCoord& from) {
            int best = 1 << 20;
            for (const Player& p : state->players) {
                std::shared_ptr<Unit> hq;
                if (!p.isCpu() && state->findUnit(p.hqId, hq))
                    best = std::min(best, HexCoord::distance(from, hq->position));
            }
            return best;
        };
        EXPECT_LT(nearestHq(path.back()), nearestHq(bought->position));
        EXPECT_EQ(computer->gold, before - bought->cost);
        EXPECT_GT(bought->cost, 0);
        taken.push_back(bought->position);
    }
    EXPECT_EQ(taken.size(), 3u);

    // The units lost, the hexes are free again; without the gold for any unit nothing is bought.
    std::vector<int32_t> lost;
    // The computer's headquarters has the same owner, so the pursuit setting is needed to pick out
    // the bought units. The count of three checks that nothing else was caught.
    for (const auto& u : state->units)
        if (u->playerId == cpu0 && u->unitAi == vx::UnitAi::PursueAny)
            lost.push_back(u->id);
    ASSERT_EQ(lost.size(), 3u);
    for (const int32_t id : lost)
        EXPECT_TRUE(state->removeUnit(id));
    computer->gold = 0;
    PlaybackEvents events;
    turner.setTurn(11);
    turner.buyCpuUnits(events);
    EXPECT_TRUE(events.empty());
    // Turn 11 is tried a second time. The call without gold bought nothing, so it does not use up
    // the one unit the turn allows.
    computer->gold = 100000;
    turner.buyCpuUnits(events);
    EXPECT_EQ(events.size(), 1u) << "buying again once it has gold and room";
}

TEST_F(HexTurnerTest, RandomPicksDrawOneValueLessThanTheirList)
{
    auto state = setUpGame();
    for (const auto& [name, list] : HexTurner::randomPicks()) {
        SCOPED_TRACE(name);
        Unit placeholder;
        placeholder.name = name;
        placeholder.id = 77;
        placeholder.position = HexCoord(5, 5);
        HexTurner turner;
        turner.setState(state);
        turner.random = 42;
        std::shared_ptr<Unit> made;
        ASSERT_TRUE(turner.makeRandomUnit(placeholder, made));
        // Repeats the draws beside the turner: the list is shuffled in place, and position k is
        // swapped with one drawn from 0 to k. A list of four draws with the bounds 2, 3 and 4,
        // three values in all, and its first entry is the pick. A list of one draws nothing.
        uint32_t expected = 42;
        std::vector<std::string> copy = list;
        for (size_t k = 1; k < copy.size(); ++k)
            std::swap(copy[k], copy[GameRandom::next(expected, static_cast<uint32_t>(k + 1))]);
        EXPECT_EQ(turner.random, expected);
        EXPECT_EQ(made->getDefinedName(), copy.front());
        // The placeholder gives its id and position to the unit that takes its place, so whatever
        // refers to it by id still fits.
        EXPECT_EQ(made->id, 77);
        EXPECT_EQ(made->position, HexCoord(5, 5));
    }
    // A name without a pick list is refused, which tells an ordinary unit from a placeholder.
    Unit plain;
    plain.name = "units/infantry";
    HexTurner turner;
    turner.setState(state);
    std::shared_ptr<Unit> made;
    EXPECT_FALSE(turner.makeRandomUnit(plain, made));
}

TEST_F(HexTurnerTest, BlockedUnitsFollowTheirBlockerWithinATick)
{
    auto state = setUpGame();
    auto a = addUnit(*state, 1, "units/heavytank", HexCoord(3, 4));
    auto b = addUnit(*state, 1, "units/heavytank", HexCoord(4, 4));
    auto c = addUnit(*state, 1, "units/heavytank", HexCoord(4, 5));
    HexTurner turner;
    turner.setState(state);
    std::map<int32_t, HexTurner::PendingMove> pending;
    vx::KillList kills;
    vx::TurnContext ctx{0, turner.random, state->units, state->hexList(), state->players, state->getTeams(), *map,
                        kills, nullptr};
    // The target hex is held by b, so a stays put and is entered in pending under the id of its
    // blocker. There is room for one waiter per blocker: c, coming second for the same hex, is not
    // entered and has to stay where it is.
    turner.resolveBlocking(a, HexCoord(4, 4), vx::TerrainType::Open, ctx, pending);
    turner.resolveBlocking(c, HexCoord(4, 4), vx::TerrainType::Open, ctx, pending); // second waiter: stays
    EXPECT_EQ(a->position, HexCoord(3, 4));
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending.at(b->id).unit, a);
    // Once b moves on, the same call takes its entry out of pending and moves a into the freed
    // hex. That is why a arrives without another call of its own.
    turner.resolveBlocking(b, HexCoord(5, 4), vx::TerrainType::Open, ctx, pending);
    EXPECT_EQ(b->position, HexCoord(5, 4));
    EXPECT_EQ(a->position, HexCoord(4, 4));
    EXPECT_EQ(c->position, HexCoord(4, 5));
    EXPECT_TRUE(pending.empty());
}

// A pursuit taken up during the ticks is followed by the moves of its target as one set before the
// turn: the pursuer, held where it stands, learns the target's new hex while it sees it.
TEST_F(HexTurnerTest, APursuitTakenUpInATickFollowsTheTarget)
{
    auto state = setUpGame();
    auto tank = addUnit(*state, 1, "units/lighttank", HexCoord(5, 5));
    tank->path = {HexCoord(6, 5), HexCoord(7, 5)};
    auto hunter = addUnit(*state, 2, "units/infantry", HexCoord(3, 5));
    hunter->unitAi = vx::UnitAi::PursueAny;
    hunter->addBuff(std::make_shared<vx::ImmobilizeBuff>());
    // The hunter has to begin without a pursuit, or finding it in Pursuit after the turn would not
    // show that the switch happened during the ticks.
    ASSERT_EQ(hunter->movement, vx::MovementMode::Path);

    PlaybackEvents events;
    ASSERT_TRUE(process(state, 1, {}, events));
    EXPECT_EQ(tank->position, HexCoord(7, 5));
    EXPECT_EQ(hunter->position, HexCoord(3, 5));
    EXPECT_EQ(hunter->movement, vx::MovementMode::Pursuit);
    EXPECT_EQ(hunter->target, tank->id);
    // Seen at (6, 5), three hexes off; (7, 5) is beyond the hunter's sight of 3.
    EXPECT_EQ(hunter->lastKnownPosition, HexCoord(6, 5));
}

namespace {

// Answers every deck request with one deck, noting who was asked.
class FixedDecks : public vx::NoServerCalls {
public:
    bool getPlayerDecks(uint32_t playerId, std::vector<std::vector<std::string>>& decks) override
    {
        asked.push_back(playerId);
        // The first deck alone is dealt. Its middle entry gives no card but keeps its place, so
        // airlift goes to slot 0 and heal to slot 2; the second deck is there to show that it is
        // not used.
        decks = {{"airlift", "", "heal"}, {"ignored"}};
        return true;
    }
    std::vector<uint32_t> asked;
};

} // namespace

TEST_F(HexTurnerTest, FirstTurnDealsSavedDecksToPlayersWhoSentNothing)
{
    for (bool sealed : {false, true}) {
        SCOPED_TRACE(sealed);
        auto state = setUpGame();
        state->sealedDeck = sealed;
        auto calls = std::make_shared<FixedDecks>();
        HexTurner turner;
        turner.setServerCalls(calls);
        vx::Orders some;
        // An order without effect is enough to count as having sent something, which keeps player
        // 2 from being dealt a saved deck.
        some.orders.push_back(std::make_shared<vx::NullOrder>());
        PlaybackEvents events;
        ASSERT_TRUE(process(state, 1, {{2, some}}, events, &turner));
        // In a sealed game the server is not even asked, so there are no cards to check.
        if (sealed) {
            EXPECT_TRUE(calls->asked.empty());
            continue;
        }
        EXPECT_EQ(calls->asked, (std::vector<uint32_t>{1})); // player 2 sent orders, the computer is never idle
        const Player& dealt = player(*state, 1);
        ASSERT_EQ(dealt.cards.size(), 2u);
        EXPECT_EQ(dealt.cards[0].code, "airlift");
        EXPECT_EQ(dealt.cards[0].slot, 0);
        EXPECT_EQ(dealt.cards[1].code, "heal");
        EXPECT_EQ(dealt.cards[1].slot, 2);
        EXPECT_TRUE(player(*state, 2).cards.empty());
    }
}

TEST_F(HexTurnerTest, SurrenderTakesTeamMatesAlongOnTheirSlots)
{
    map->slots = {slot(0, HexCoord(1, 1)), slot(1, HexCoord(12, 8)), slot(2, HexCoord(1, 8))};
    for (auto& s : map->slots)
        s.killTeammatesOnDeath = true;
    auto state = setUpGame({vx::test::makePlayer(1, 0), vx::test::makePlayer(2, 1), vx::test::makePlayer(3, 0)});
    // Player 1 is listed twice and must still be eliminated once. Its team-mate 3 follows through
    // the slot rule, behind the player who surrendered, which leaves a single team in the game.
    state->surrenderedPlayerIds = {1, 1};
    HexTurner turner;
    turner.setTurn(4);
    turner.setState(state);
    PlaybackEvents events;
    turner.processSurrenders(events);
    EXPECT_EQ(turner.eliminatedPlayerIds, (std::vector<int32_t>{1, 3}));
    EXPECT_FALSE(player(*state, 2).dead);
    EXPECT_TRUE(turner.gameOverByPlayerCount());
    // A second notice changes nothing: the elimination is final.
    turner.eliminatePlayer(0, 1, 2);
    EXPECT_EQ(turner.eliminatedPlayerIds, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(player(*state, 1).turnKilled, 4);
}

TEST_F(HexTurnerTest, GameEndingInATickRunsNoFurtherTicks)
{
    // Without a computer slot there are two players, so the fall of one ends the game.
    map->slots = {slot(0, HexCoord(1, 1)), slot(1, HexCoord(12, 8))};
    auto state = setUpGame();
    auto victim = addUnit(*state, 2, "units/infantry", HexCoord(6, 4));
    victim->remainingHp = 5; // the first hit kills
    for (int direction = 0; direction < 6; ++direction) // riflemen all round fire twice a turn
        addUnit(*state, 1, "units/infantry", HexCoord(6, 4).neighbour(direction));
    // The infantry is no headquarters; this objective makes its death eliminate player 2, and the
    // kill itself then decides the game in the middle of the turn.
    auto objective = std::make_shared<vx::ProtectUnitObjective>();
    objective->unitId = victim->id;
    objective->active = true;
    state->objectives.add(objective);

    HexTurner turner;
    PlaybackEvents events;
    ASSERT_TRUE(process(state, 3, {}, events, &turner));
    ASSERT_TRUE(turner.gameOver);
    EXPECT_EQ(turner.outcome.endCause, GameOutcome::EndCause::PlayerCount);
    EXPECT_EQ(turner.outcome.winCause, GameOutcome::WinCause::SoleSurvivor);
    EXPECT_EQ(turner.outcome.winningTeam, 0);
    int32_t removedAt = -1;
    int32_t last = 0;
    for (const auto& e : events) {
        last = std::max(last, e->tick);
        if (auto r = std::dynamic_pointer_cast<vx::PlaybackRemoveUnit>(e); r && r->unitId == victim->id)
            removedAt = r->tick;
    }
    ASSERT_GE(removedAt, 0);
    EXPECT_LT(removedAt, 99);
    // No event is later than the removal, so neither shots nor moves were recorded after the tick
    // in which the game was decided.
    EXPECT_EQ(last, removedAt);
}

TEST_F(HexTurnerTest, TurnZeroIgnoresOrders)
{
    auto log = std::make_shared<std::vector<std::string>>();
    vx::Orders orders;
    orders.orders.push_back(std::make_shared<NotingOrder>("never", log));
    auto state = newGame({vx::test::makePlayer(1, 0), vx::test::makePlayer(2, 1)});
    PlaybackEvents events;
    ASSERT_TRUE(process(state, 0, {{1, orders}}, events));
    EXPECT_TRUE(log->empty());
    // Three headquarters, the resource and the control point; one fewer than in
    // SetUpMakesAPlayableGame, because no mission unit is scheduled here.
    EXPECT_EQ(state->units.size(), 5u); // the set-up ran all the same
}

namespace {

// Two armies that meet in the middle: moves, shots, kills and removals in one turn.
class HexTurnerDeterminismTest : public HexTurnerTest {
protected:
    // Sets up four rows, 2 to 5, with infantry in the even ones and tanks in the odd. The left
    // units head from x = 2 to 8 and the right ones from 11 to 5, so their routes overlap between
    // 5 and 8 and the sides get in each other's way. It returns the state as text, taken before
    // any turn of the battle.
    std::string battleText()
    {
        map->slots = {slot(0, HexCoord(1, 1)), slot(1, HexCoord(12, 8))};
        auto state = setUpGame();
        for (int32_t i = 0; i < 4; ++i) {
            auto left = addUnit(*state, 1, i % 2 ? "units/heavytank" : "units/infantry", HexCoord(2, 2 + i));
            auto right = addUnit(*state, 2, i % 2 ? "units/lighttank" : "units/infantry", HexCoord(11, 2 + i));
            EXPECT_TRUE(state->extendUnitPath(left->id, HexCoord(8, 2 + i)));
            EXPECT_TRUE(state->extendUnitPath(right->id, HexCoord(5, 2 + i)));
        }
        return vx::test::documentOf(*state);
    }

    // Each call builds a state of its own from the text. Two runs share no unit or weapon objects
    // that way, and a field lost in writing or reading is lost for both.
    static std::shared_ptr<HexState> restored(const std::string& text)
    {
        auto state = std::make_shared<HexState>();
        auto reader = vx::test::readerOf(text);
        EXPECT_TRUE(reader && state->restore(*reader));
        return state;
    }

    // Plays turn 1 and returns the texts of the changed state and of the playback, in this order.
    // Every player gets a separately read copy of the orders, so no order object is shared between
    // players or runs.
    std::pair<std::string, std::string> runTurn(const std::shared_ptr<HexState>& state)
    {
        PlaybackEvents events;
        // Each player's orders arrive as text.
        vx::Orders written;
        written.orders = {std::make_shared<vx::NullOrder>(), std::make_shared<vx::NullOrder>()};
        const std::string ordersText = vx::test::documentOf(written);
        HexTurner::PlayerOrders orders;
        for (uint32_t id : {1u, 2u}) {
            vx::Orders read;
            auto reader = vx::test::readerOf(ordersText);
            EXPECT_TRUE(reader && read.restore(*reader));
            EXPECT_EQ(read.orders.size(), 2u);
            orders.emplace_back(id, read);
        }
        EXPECT_TRUE(process(state, 1, orders, events));
        vx::HexPlayback playback;
        playback.events.assign(events.begin(), events.end());
        return {vx::test::documentOf(*state), vx::test::documentOf(playback)};
    }
};

} // namespace

TEST_F(HexTurnerDeterminismTest, SameStateAndOrdersGiveTheSameTexts)
{
    const std::string text = battleText();
    const auto first = runTurn(restored(text));
    const auto second = runTurn(restored(text));
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
    // Guards against an empty success: a turn that did nothing would also give equal texts. The
    // state must have changed, and the playback must contain moves.
    EXPECT_NE(first.first, text);
    EXPECT_NE(first.second.find("PlaybackMove"), std::string::npos);

    // The next turn from the written state continues the same way on a copy of it.
    const auto third = runTurn(restored(first.first));
    const auto fourth = runTurn(restored(first.first));
    EXPECT_EQ(third, fourth);
}

TEST_F(HexTurnerTest, AwardsFollowKillsAndTheGameEndInATurn)
{
    map->slots = {slot(0, HexCoord(1, 1)), slot(1, HexCoord(12, 8))};
    auto state = setUpGame();
    auto victim = addUnit(*state, 2, "units/infantry", HexCoord(6, 4));
    victim->remainingHp = 5; // the first hit kills
    for (int direction = 0; direction < 6; ++direction)
        addUnit(*state, 1, "units/infantry", HexCoord(6, 4).neighbour(direction));
    auto objective = std::make_shared<vx::ProtectUnitObjective>();
    objective->unitId = victim->id;
    objective->active = true;
    state->objectives.add(objective);
    for (Player& p : state->players) {
        if (p.id == 1) {
            p.kills["infantry"] = 1; // from an earlier turn: this kill is the second
            // The kill in this turn makes it 12, which brings the deathDealerBronze expected
            // below.
            p.accountKills = 11;
        }
    }

    auto server = std::make_shared<vx::test::AwardServer>();
    // The 4 in the reply comes back at the end of each promotion event below.
    server->reply = {true, true, 4};
    HexTurner turner;
    turner.setServerCalls(server);
    PlaybackEvents events;
    ASSERT_TRUE(process(state, 3, {}, events, &turner));
    ASSERT_TRUE(turner.gameOver);
    ASSERT_EQ(turner.outcome.winningTeam, 0);

    int32_t removedAt = -1;
    for (const auto& e : events) {
        if (auto r = std::dynamic_pointer_cast<vx::PlaybackRemoveUnit>(e); r && r->unitId == victim->id)
            removedAt = r->tick;
    }
    ASSERT_GE(removedAt, 0);
    const std::string at = std::to_string(removedAt);
    // Each achievement is followed directly by its promotion. The awards for the kill carry the
    // tick of the removal, first the one for infantry kills, then the one for the account's total;
    // the award for the victory comes at 101, after the ticks.
    EXPECT_EQ(vx::test::awardEvents(events),
              (std::vector<std::string>{"achievement " + at + " 1 infantryHunterBronze", "promotion " + at + " 1 4",
                                        "achievement " + at + " 1 deathDealerBronze", "promotion " + at + " 1 4",
                                        "achievement 101 1 flawlessVictory", "promotion 101 1 4"}));
    EXPECT_EQ(turner.awardsGiven, (vx::AwardsGiven{{"infantryHunterBronze", 1}, {"deathDealerBronze", 1},
                                                   {"flawlessVictory", 1}}));
    // The game's end comes after everything else of the turn.
    EXPECT_EQ(vx::test::awardEvents({events.back()}), (std::vector<std::string>{"promotion 101 1 4"}));

    // Switching awards off for the next turn forgets the list and asks the server nothing more.
    turner.setAwardsEnabled(false);
    EXPECT_TRUE(turner.awardsGiven.empty());
    // The list still holds the requests of the finished turn, so it has to be emptied before an
    // empty list can show that the next kill asked nothing.
    server->asked.clear();
    turner.eliminatePlayers(events, 0, {{turner.state->units.back()->id, 2}});
    EXPECT_TRUE(server->asked.empty());
}

TEST_F(HexTurnerTest, SurrenderIsHonouredAtTickZero)
{
    map->slots = {slot(0, HexCoord(1, 1)), slot(1, HexCoord(12, 8))};
    auto state = setUpGame();
    // Applying the order raises the count to 5, the number that brings withHonorSilver. Player 2
    // starts at 0, so a request for the wrong player would stand out.
    for (Player& p : state->players)
        p.accountSurrenders = p.id == 1 ? 4 : 0; // the order makes it the fifth
    auto server = std::make_shared<vx::test::AwardServer>();
    HexTurner turner;
    turner.setServerCalls(server);
    vx::Orders surrender;
    surrender.orders.push_back(std::make_shared<vx::SurrenderOrder>());
    PlaybackEvents events;
    ASSERT_TRUE(process(state, 2, {{1, surrender}}, events, &turner));
    EXPECT_TRUE(player(*state, 1).dead);
    ASSERT_TRUE(turner.gameOver);
    // Player 2 wins without having destroyed anything: no flawless victory.
    EXPECT_EQ(server->asked, (std::vector<std::string>{"withHonorSilver 1"}));
    EXPECT_EQ(vx::test::awardEvents(events), (std::vector<std::string>{"achievement 0 1 withHonorSilver"}));

    // Named twice on the list, honoured once; a player on the list who did not surrender, never.
    server->asked.clear();
    // The surrender step is now called directly on a state without a set-up. No order raises the
    // count here, so accountSurrenders is set to its final value of 1, which brings the bronze
    // award.
    auto again = newGame({vx::test::makePlayer(1, 0), vx::test::makePlayer(2, 1), vx::test::makePlayer(3, 2)});
    for (Player& p : again->players) {
        p.accountSurrenders = 1;
        p.surrendered = p.id == 3;
    }
    // Player 2 is on the list without the surrendered flag that an applied order leaves, and gets
    // no award. Player 3 is listed twice and asked about once.
    again->surrenderedPlayerIds = {3, 2, 3};
    HexTurner direct;
    direct.setState(again);
    direct.setServerCalls(server);
    direct.processSurrenders(events);
    EXPECT_EQ(server->asked, (std::vector<std::string>{"withHonorBronze 3"}));
}

TEST_F(HexTurnerTest, KillsBookedTogetherCanPassAHunterThreshold)
{
    auto state = setUpGame();
    auto server = std::make_shared<vx::test::AwardServer>();
    // The hunter award is asked for when a booking leaves the count at exactly 2. One at a time
    // the kills give 1, 2, 3 and meet it; with the last two booked together the count goes from 1
    // to 3 and passes it by.
    for (bool together : {false, true}) {
        SCOPED_TRACE(together);
        server->asked.clear();
        auto first = addUnit(*state, 2, "units/heli", HexCoord(5, 5));
        auto second = addUnit(*state, 2, "units/heli", HexCoord(6, 5));
        auto third = addUnit(*state, 2, "units/heli", HexCoord(7, 5));
        // Both rounds use the same state, so the first round's kills have to be cleared or the
        // second would start counting at 3. The hexes are free again because the first round's
        // helis were removed with their kills.
        for (Player& p : state->players)
            p.kills.clear();
        HexTurner turner;
        turner.setState(state);
        turner.setServerCalls(server);
        PlaybackEvents events;
        turner.eliminatePlayers(events, 9, {{first->id, 1}});
        if (together) {
            turner.eliminatePlayers(events, 9, {{second->id, 1}, {third->id, 1}});
            EXPECT_TRUE(server->asked.empty()); // 1 to 3 in one step
        } else {
            turner.eliminatePlayers(events, 9, {{second->id, 1}});
            turner.eliminatePlayers(events, 9, {{third->id, 1}});
            EXPECT_EQ(server->asked, (std::vector<std::string>{"heliHunterBronze 1"}));
        }
    }
}
