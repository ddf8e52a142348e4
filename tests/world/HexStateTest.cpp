/*
 * Checks how a game state is written to a document, read back, copied, set up afresh and connected
 * to displays. Most tests begin with one sample state that has a value under every key, and
 * compare results by writing them out again or by looking at what the state derives, such as teams
 * and hexes that block sight. The unit table must be registered before the sample is built or a
 * document is read, because both make the tank by its table name. Displays count their calls in a
 * log they share with their factory, so the figures survive the displays that a restore replaces.
 */
#include "world/HexState.h"

#include "world/DefinedUnitFactory.h"
#include "world/NullDisplay.h"
#include "world/ProtectUnitObjective.h"

#include "brask/io/Compression.h"
#include "brask/io/PersistableFactory.h"
#include "brask/io/StringInput.h"
#include "support/Persistence.h"
#include "support/PlatformGuard.h"
#include "world/SampleUnitTables.h"
#include "world/TextForms.h"

#include <gtest/gtest.h>

using vx::HexCoord;
using vx::HexState;
using vx::Player;
using vx::PlayerColor;
using vx::Unit;

namespace {

// Remembers what the state asks of the displays.
struct DisplayLog {
    // Totals over all displays of one factory. They are not reset between restores, so an
    // unchanged number proves that no further call came.
    int attached = 0;
    int detached = 0;
    std::vector<std::pair<int32_t, int32_t>> created; // unit id, colour
};

// Built on the null display so that only the two counted calls need code. A cast to NullDisplay
// therefore succeeds for this class too, and a test for a true null display must also rule this
// one out.
class LoggedDisplay : public vx::NullDisplay {
public:
    explicit LoggedDisplay(std::shared_ptr<DisplayLog> log)
        : log_(std::move(log))
    {
    }
    bool attach() override
    {
        ++log_->attached;
        return true;
    }
    void detach() override { ++log_->detached; }

private:
    // Shared ownership keeps the log alive for as long as any display may still report a detach.
    std::shared_ptr<DisplayLog> log_;
};

class RecordingFactory : public vx::UnitDisplayFactory {
public:
    // Refusing leaves both the log and the caller's pointer untouched, so an entry in the created
    // list stands for a display that was really handed out.
    bool createDisplay(uint32_t, int32_t color, const std::string&, int32_t unitId,
                       std::shared_ptr<vx::UnitDisplay>& display) override
    {
        if (refuse)
            return false;
        log->created.emplace_back(unitId, color);
        display = std::make_shared<LoggedDisplay>(log);
        return true;
    }
    std::shared_ptr<DisplayLog> log = std::make_shared<DisplayLog>();
    bool refuse = false;
};

Player player(uint32_t id, int32_t team, PlayerColor color)
{
    Player p;
    p.id = id;
    p.team = team;
    p.color = color;
    return p;
}

// Made by class and not from a table, so it has no table name to be restored by. With the last
// argument true, its hex counts among those that block sight.
std::shared_ptr<Unit> plainUnit(int32_t id, uint32_t owner, HexCoord at, bool blocksLos = false)
{
    auto unit = std::make_shared<Unit>();
    unit->id = id;
    unit->playerId = owner;
    unit->position = at;
    unit->blocksLOS = blocksLos;
    return unit;
}

class HexStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto factory = std::make_shared<vx::DefinedUnitFactory>();
        ASSERT_TRUE(factory->loadTables(std::make_shared<vx::StringInput>(vx::test::tankTables)));
        vx::PersistableFactory::instance()->addDefinedFactory(factory);
    }
    // The registry is shared by the whole program; a table left in it would still be there for the
    // next test.
    void TearDown() override { vx::PersistableFactory::instance()->clearDefinedFactories(); }

    // A game in its third turn: every key set, a table unit and a unit made by class.
    static HexState sample()
    {
        HexState state;
        state.name = "skirmish";
        state.map = "duel";
        state.mapId = 7;
        state.nextId = 40;
        state.startingGold = 300;
        state.sealedDeck = true;
        state.turnLimit = 60;
        state.victoryPoints = 15;
        // Above 2147483647, the largest signed 32-bit value, so a round trip through a signed
        // number would show.
        state.random = 3000000000u;
        state.version = 3;
        state.gameOver = true;
        state.outcome.endCause = vx::GameOutcome::EndCause::TurnLimit;
        state.outcome.winCause = vx::GameOutcome::WinCause::GoldEarned;
        state.outcome.winningTeam = 1;
        state.players = {player(101, 0, PlayerColor::Red), player(202, 1, PlayerColor::Blue)};
        state.players[0].gold = 75;
        state.players[0].addCard("airlift", 2);
        std::shared_ptr<Unit> tank;
        EXPECT_TRUE(vx::PersistableFactory::instance()->restore("units/tank", tank));
        tank->id = 12;
        tank->playerId = 101;
        tank->position = {1, 2};
        // Less than the table's 100, so that a restore which took the table's value instead of the
        // document's would be noticed.
        tank->remainingHp = 64;
        state.units.push_back(tank);
        state.units.push_back(plainUnit(13, 202, {3, 4}, true));
        auto protect = std::make_shared<vx::ProtectUnitObjective>();
        protect->unitId = 12;
        protect->active = true;
        state.objectives.add(protect);
        state.triggers.triggers.push_back(std::make_shared<vx::GameTrigger>());
        state.controlPointIds = {13};
        return state;
    }

    // A document for which no reader can be made and one the state rejects both give false; the
    // captured trace helps to tell them apart.
    static bool restore(HexState& state, const std::string& document)
    {
        auto reader = vx::test::readerOf(document, true);
        return reader && state.restoreFromReader(*reader);
    }
};

} // namespace

// Reads the same state once from plain text and once from its compressed form. Both must give a
// state that writes exactly the text it came from.
TEST_F(HexStateTest, RestoresFromPlainAndCompressedDocumentsAndWritesBackTheSame)
{
    HexState original = sample();
    const std::string text = vx::test::documentOf(original);
    ASSERT_TRUE(text.starts_with("A0\nobject HexState\n"));
    vx::test::expectKeysInOrder(text, {"name", "map", "mapId", "nextId", "startingGold", "sealedDeck", "turnLimit",
                                       "victoryPoints", "random", "version", "gameOver", "outcome", "players", "units",
                                       "objectives", "triggers", "controlPointIds"});
    const std::string compressed = vx::Compression::compressString(text);
    ASSERT_TRUE(compressed.starts_with("C0"));

    for (const std::string* document : {&text, &compressed}) {
        // Adds the two leading characters, "A0" or "C0", to any failure message, which tells which
        // form was being read.
        SCOPED_TRACE(document->substr(0, 2));
        // A new guard for each round, so the trace printed on failure belongs to that document
        // alone.
        vx::test::PlatformGuard guard;
        HexState back;
        ASSERT_TRUE(restore(back, *document)) << guard.debugOutput().text();
        EXPECT_EQ(vx::test::documentOf(back), text);
        EXPECT_EQ(back.random, 3000000000u);
        EXPECT_EQ(back.outcome.endCause, vx::GameOutcome::EndCause::TurnLimit);
        ASSERT_EQ(back.players.size(), 2u);
        EXPECT_EQ(back.players[1].color, PlayerColor::Blue);
        ASSERT_EQ(back.units.size(), 2u);
        EXPECT_EQ(back.units.front()->getDefinedName(), "units/tank");
        // The full hit points come from the table, the remaining 64 from the document.
        EXPECT_EQ(back.units.front()->hitpoints, 100);
        EXPECT_EQ(back.units.front()->remainingHp, 64);
        EXPECT_EQ(back.units.back()->position, HexCoord(3, 4));
        // Neither the blocking hexes nor the teams are among the keys listed above: the state
        // works them out from units and players after reading.
        EXPECT_EQ(back.getLosBlockers(), (std::vector<HexCoord>{{3, 4}}));
        EXPECT_TRUE(back.getTeams().areTeammates(101, 101));
        EXPECT_FALSE(back.getTeams().areTeammates(101, 202));
        EXPECT_EQ(back.getTeams().teams, (std::map<int32_t, int32_t>{{101, 0}, {202, 1}}));
        ASSERT_EQ(back.objectives.objectives.size(), 1u);
        EXPECT_EQ(back.objectives.objectives[0]->text(), "protect unit id: 12");
        EXPECT_EQ(back.triggers.triggers.size(), 1u);
    }
}

TEST_F(HexStateTest, EveryRestoreStartsFromTheDefaultsOfAFreshDocument)
{
    vx::test::PlatformGuard guard;
    HexState state = sample();
    state.players.push_back(player(999, 4, PlayerColor::Pink));
    // The player was pushed directly into the list, so the derived team map has to be rebuilt
    // before it knows 999.
    ASSERT_TRUE(state.onRestored());
    ASSERT_TRUE(state.getTeams().areTeammates(999, 999));

    // The document names nothing but one player. It is read into a state that is already full,
    // which shows which old values are reset and which stay.
    ASSERT_TRUE(restore(state, "A0\nobject HexState\n{\n\tplayers = array\n\t{\n\t\tobject Player\n\t\t{\n"
                               "\t\t\tid = 5;\n\t\t\tteam = 4;\n\t\t}\n\t}\n}"))
        << guard.debugOutput().text();
    // The sample had 60 turns, 15 victory points and 300 gold. These keys fall back to 100, 20 and
    // 0 when the document leaves them out, unlike the name, nextId and random below.
    EXPECT_EQ(state.turnLimit, 100u);
    EXPECT_EQ(state.victoryPoints, 20u);
    EXPECT_EQ(state.startingGold, 0);
    EXPECT_TRUE(state.units.empty());
    EXPECT_TRUE(state.getLosBlockers().empty());
    ASSERT_EQ(state.players.size(), 1u);
    // Keys the document leaves out keep the state's values.
    EXPECT_EQ(state.nextId, 40);
    EXPECT_EQ(state.name, "skirmish");
    EXPECT_EQ(state.random, 3000000000u);
    // The player-to-team map holds the new document's players only: player 999, gone now, must
    // not stay a teammate of player 5.
    EXPECT_EQ(state.getTeams().teams, (std::map<int32_t, int32_t>{{5, 4}}));
    EXPECT_FALSE(state.getTeams().areTeammates(5, 999));
}

TEST_F(HexStateTest, DuplicateUnitIdsAreReportedAndKept)
{
    vx::test::PlatformGuard guard;
    HexState state;
    state.units = {plainUnit(4, 0, {0, 0}), plainUnit(5, 0, {1, 0}), plainUnit(4, 0, {2, 0})};
    const std::string document = vx::test::documentOf(state);
    HexState back;
    // The restore returns false, yet all three units are in the list afterwards. A false result
    // therefore does not mean that the state was left unchanged. Writing the document raises no
    // objection to the repeated id 4.
    EXPECT_FALSE(restore(back, document));
    EXPECT_NE(guard.debugOutput().text().find("duplicate unit ids in game state"), std::string::npos);
    EXPECT_EQ(back.units.size(), 3u);
}

// Compares the copy constructor with clone(): both copy the list of units but point to the same
// unit objects, while players, outcome and objectives are separate.
TEST_F(HexStateTest, CopiesShareUnitsAndOwnEverythingElse)
{
    HexState state = sample();
    HexState copy(state);
    std::unique_ptr<vx::Persistable> cloned = state.clone();
    // The cast to a reference throws if clone() returned another type, so the test cannot go on
    // with a wrong object.
    auto& clone = dynamic_cast<HexState&>(*cloned);

    copy.units.front()->position = {9, 9};
    EXPECT_EQ(state.units.front()->position, HexCoord(9, 9));
    EXPECT_EQ(clone.units.front(), state.units.front());

    copy.players[0].gold = 1;
    EXPECT_EQ(state.players[0].gold, 75);
    EXPECT_NE(copy.objectives.objectives[0], state.objectives.objectives[0]);
    EXPECT_NE(clone.objectives.objectives[0], state.objectives.objectives[0]);
    // Triggers are shared like the units: a change made to one through the copy is seen in the
    // original as well.
    EXPECT_EQ(copy.triggers.triggers[0], state.triggers.triggers[0]);
    copy.outcome.winningTeam = 5;
    EXPECT_EQ(state.outcome.winningTeam, 1);

    // The flag is false by default, so only a state built with true can show that copying carries
    // it over.
    HexState blind(true);
    HexState blindCopy(blind);
    EXPECT_TRUE(blindCopy.blindNewUnits);
}

// The values passed in differ from the defaults where it matters: 25 victory points instead of 20.
// The turn limit of 100 is not passed and comes from the state itself.
TEST_F(HexStateTest, SetupStartsANewGame)
{
    vx::test::PlatformGuard guard;
    HexState state;
    EXPECT_FALSE(state.blindNewUnits);
    ASSERT_TRUE(state.setup("Duel", 3, "duel", 450, 25,
                            {player(1, 0, PlayerColor::Red), player(2, 0, PlayerColor::Blue),
                             player(3, 1, PlayerColor::Green)}));
    EXPECT_EQ(state.name, "Duel");
    EXPECT_EQ(state.mapId, 3u);
    EXPECT_EQ(state.map, "duel");
    EXPECT_EQ(state.startingGold, 450);
    EXPECT_EQ(state.victoryPoints, 25u);
    EXPECT_EQ(state.nextId, 1);
    EXPECT_EQ(state.version, 0);
    EXPECT_EQ(state.turnLimit, 100u);
    EXPECT_EQ(state.random, 0u);
    EXPECT_FALSE(state.sealedDeck);
    EXPECT_EQ(state.players.size(), 3u);
    // The teams are known straight after setup; no separate call to onRestored is needed.
    EXPECT_TRUE(state.getTeams().areTeammates(1, 2));
    EXPECT_FALSE(state.getTeams().areTeammates(1, 3));
}

TEST_F(HexStateTest, PlayerColoursAndUnknownIds)
{
    vx::test::PlatformGuard guard;
    HexState state = sample();
    EXPECT_EQ(state.playerColor(0), PlayerColor::Neutral);
    EXPECT_EQ(state.playerColor(202), PlayerColor::Blue);
    // Has to come before the unknown id is asked for, since the trace keeps growing. It shows that
    // id 0 is an accepted way to say "no owner", whereas 303 gives the same colour but leaves a
    // message.
    EXPECT_EQ(guard.debugOutput().text(), "");
    EXPECT_EQ(state.playerColor(303), PlayerColor::Neutral);
    EXPECT_NE(guard.debugOutput().text().find("unknown player id"), std::string::npos);
}

TEST_F(HexStateTest, UnitsGetDisplaysFromTheFactoryOnEveryRestore)
{
    vx::test::PlatformGuard guard;
    // The state gets a place on the heap so that a named object, not a temporary, is passed on. It
    // lives until the end of this statement, and the text does not depend on it.
    const std::string document = vx::test::documentOf(*std::make_unique<HexState>(sample()));
    HexState state;
    auto factory = std::make_shared<RecordingFactory>();
    state.setDisplayFactory(factory);
    EXPECT_TRUE(factory->log->created.empty());

    ASSERT_TRUE(restore(state, document));
    using Created = std::vector<std::pair<int32_t, int32_t>>;
    // The factory receives the owner's colour as a number, 1 for red and 2 for blue, not the
    // player id 101 or 202.
    EXPECT_EQ(factory->log->created, (Created{{12, 1}, {13, 2}}));
    // Restoring only creates the displays; attaching them is a step of its own, which is why the
    // count is first checked here.
    EXPECT_TRUE(state.attachDisplays());
    EXPECT_TRUE(state.displaysAttached());
    EXPECT_EQ(factory->log->attached, 2);

    // The next document detaches the shown displays first; the new units are not attached.
    factory->log->created.clear();
    ASSERT_TRUE(restore(state, document));
    EXPECT_FALSE(state.displaysAttached());
    EXPECT_GE(factory->log->detached, 2);
    // Still the 2 from before: the second pair of displays was created but not attached.
    EXPECT_EQ(factory->log->attached, 2);
    EXPECT_EQ(factory->log->created, (Created{{12, 1}, {13, 2}}));
    EXPECT_NE(guard.debugOutput().text().find("detaching state skirmish"), std::string::npos);

    // While displays are disabled the units keep null displays.
    factory->log->created.clear();
    state.displaysEnabled = false;
    ASSERT_TRUE(restore(state, document));
    EXPECT_TRUE(factory->log->created.empty());
    EXPECT_NE(dynamic_cast<vx::NullDisplay*>(state.units.front()->getDisplay().get()), nullptr);
    // The cast above would also succeed for a LoggedDisplay, so this second check is what proves
    // that no factory display is in use.
    EXPECT_EQ(dynamic_cast<LoggedDisplay*>(state.units.front()->getDisplay().get()), nullptr);

    // A factory that fails is traced; the restore still succeeds.
    state.displaysEnabled = true;
    factory->refuse = true;
    // A missing display does not make the document invalid, so the result stays true and only the
    // trace tells of the refusal.
    EXPECT_TRUE(restore(state, document));
    EXPECT_NE(guard.debugOutput().text().find("unable to create display object"), std::string::npos);
}
