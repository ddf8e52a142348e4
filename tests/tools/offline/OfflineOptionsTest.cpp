/*
 * Checks the offline runner's settings at three levels: the parser that turns arguments into
 * options, the start of a game from settings, and the built program run as a separate process.
 * Each level refuses different mistakes: the parser judges a value by itself, while starting a
 * game judges it against the map data. The program tests then tie both to exit statuses and
 * printed text. Error messages are compared word for word, so rewording one means changing it here
 * too.
 */
#include "support/PackedArchive.h"
#include "OfflineFixture.h"

#include "offline/OfflineGame.h"
#include "offline/OfflineOptions.h"
#include "support/ProgramRun.h"

#include <string>
#include <vector>

using vx::OfflineGame;
using vx::OfflineOptions;

TEST(OfflineOptionsTest, ReadsEveryOption)
{
    OfflineOptions options;
    std::string error;
    // 4294967295 is the largest 32-bit unsigned value, so the seed must be parsed without passing
    // through a signed 32-bit type. The refusal cases below use the next number up, 4294967296.
    ASSERT_TRUE(OfflineOptions::parse({"--map", "crossroads", "--seed", "4294967295", "--turns", "12", "--players",
                                       "2", "--data", "/x/Vantorix.bar", "--trace", "log.txt"},
                                      options, error))
        << error;
    EXPECT_EQ(options.map, "crossroads");
    EXPECT_EQ(options.seed, 4294967295u);
    EXPECT_EQ(options.turns, 12);
    EXPECT_EQ(options.players, 2);
    EXPECT_EQ(options.data, "/x/Vantorix.bar");
    EXPECT_EQ(options.traceFile, "log.txt");
    EXPECT_FALSE(options.help);

    // The same options object is parsed into again on purpose: the seed must fall from 4294967295
    // back to its default 1, so nothing may carry over from an earlier parse.
    ASSERT_TRUE(OfflineOptions::parse({"--map", "duel"}, options, error));
    EXPECT_EQ(options.seed, 1u);
    EXPECT_EQ(options.turns, 30);
    EXPECT_EQ(options.players, 0);
    EXPECT_EQ(options.data, "");
    // Asking for help lifts the need for a map, which an empty command line is refused for.
    ASSERT_TRUE(OfflineOptions::parse({"--help"}, options, error));
    EXPECT_TRUE(options.help);
}

TEST(OfflineOptionsTest, RefusesBadCommandLines)
{
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "no map given (--map NAME)"},
        {{"--seed", "3"}, "no map given (--map NAME)"},
        {{"--map"}, "--map needs a value"},
        {{"--map", "duel", "--fast"}, "unknown option '--fast'"},
        {{"duel"}, "unknown option 'duel'"},
        {{"--map", "duel", "--seed", "-1"}, "bad value '-1' for --seed"},
        {{"--map", "duel", "--seed", "4294967296"}, "bad value '4294967296' for --seed"},
        {{"--map", "duel", "--seed", "7x"}, "bad value '7x' for --seed"},
        {{"--map", "duel", "--turns", "0"}, "bad value '0' for --turns"},
        {{"--map", "duel", "--turns", ""}, "bad value '' for --turns"},
        {{"--map", "duel", "--players", "0"}, "bad value '0' for --players"},
        {{"--map", ""}, "bad value '' for --map"},
        {{"--map", "duel", "--data", ""}, "bad value '' for --data"},
    };
    for (const auto& [args, expected] : cases) {
        OfflineOptions options;
        // A marker that a failed parse must leave alone. Several cases give a valid "--map duel"
        // before the bad option, so writing into the caller's options along the way would show up
        // as "duel" here.
        options.map = "kept";
        std::string error;
        EXPECT_FALSE(OfflineOptions::parse(args, options, error)) << expected;
        EXPECT_EQ(error, expected);
        EXPECT_EQ(options.map, "kept");
    }
}

using OfflineStartTest = vx::test::OfflineFixture;

// Settings that do not fit the data are refused before anything is played.
TEST_F(OfflineStartTest, RefusesMapsAndPlayersThatDoNotFit)
{
    struct Case {
        std::string map;
        int32_t players;
        int32_t turnLimit;
        std::string error;
    };
    // A player count of 0 asks for every human seat, so those rows fail for another reason. Two
    // players on crossroads are refused for the teams they would form, not for their number. A
    // path is turned down as a name, with a different message from a map that is not found.
    const std::vector<Case> cases = {
        {"nowhere", 0, 30, "unknown map 'nowhere'"},
        {"../data/maps/duel", 0, 30, "invalid map name '../data/maps/duel'"},
        {"", 0, 30, "invalid map name ''"},
        {"duel", 1, 30, "map 'duel' takes 2 to 2 players, not 1"},
        {"duel", 3, 30, "map 'duel' takes 2 to 2 players, not 3"},
        {"crossroads", 2, 30, "2 players on map 'crossroads' would all be on one team"},
        {"outpost", 2, 30, "map 'outpost' takes 1 to 1 players, not 2"},
        {"duel", 0, 0, "the turn limit must be at least 1"},
    };
    for (const Case& c : cases) {
        OfflineGame game;
        OfflineGame::Settings settings;
        settings.map = c.map;
        settings.players = c.players;
        settings.turnLimit = c.turnLimit;
        std::string error;
        EXPECT_FALSE(game.start(settings, error)) << c.error;
        EXPECT_EQ(error, c.error);
        // A successful start already leaves a set-up entry in the turns, so an empty list shows
        // the refusal came before that.
        EXPECT_TRUE(game.turns().empty());
    }
    // Three of the four seats: two against one.
    OfflineGame game;
    OfflineGame::Settings settings;
    settings.map = "crossroads";
    settings.players = 3;
    settings.turnLimit = 2;
    std::string error;
    ASSERT_TRUE(game.start(settings, error)) << error;
    // Read before play, so the front entry is the set-up, with one view for each of the three
    // players.
    EXPECT_EQ(game.turns().front().views.size(), 3u);
    EXPECT_TRUE(game.play(error)) << error;
}

namespace {

// Runs the program with the arguments; its exit status and what it printed on both outputs.
int runProgram(const std::string& args, std::string& output)
{
    return vx::test::runProgram(std::string(VX_OFFLINE_PROGRAM) + " " + args, output);
}

} // namespace

// The program prints a line per turn and the outcome, and says what is wrong with its command.
TEST_F(OfflineStartTest, ProgramPlaysAndExplains)
{
    std::string output;
    ASSERT_EQ(runProgram("--map duel --seed 3 --turns 3 --data " + dataDir, output), 0) << output;
    std::vector<std::string> lines;
    size_t start = 0;
    // Splits at each newline; text after the last one would be dropped, so every line has to end
    // with a newline to be counted.
    for (size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(output.substr(start, end - start));
    // The set-up as turn 0, turns 1 to 3 and the outcome: 1 + 3 + 1 = 5.
    ASSERT_EQ(lines.size(), 5u) << output;
    for (int turn = 0; turn <= 3; ++turn) {
        // Searching backwards from position 0 can only match at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(lines[static_cast<size_t>(turn)].rfind("turn " + std::to_string(turn) + " events ", 0), 0u)
            << lines[static_cast<size_t>(turn)];
        EXPECT_NE(lines[static_cast<size_t>(turn)].find(" | p1 gold "), std::string::npos);
        EXPECT_NE(lines[static_cast<size_t>(turn)].find(" | p2 gold "), std::string::npos);
    }
    EXPECT_EQ(lines[4].rfind("game over after turn 3: turnLimit, team ", 0), 0u) << lines[4];

    // The packed archive serves as well as the folder.
    ASSERT_EQ(runProgram("--map crossroads --turns 1 --data " + vx::test::packedArchive(), output), 0) << output;
    // The leading newline ties the match to the start of a line after the first.
    EXPECT_NE(output.find("\ngame over after turn 1: turnLimit, team "), std::string::npos) << output;

    // Status 1 means the command was understood but the game could not start; status 2 means the
    // command itself was wrong, and the usage follows the message.
    EXPECT_EQ(runProgram("--map nowhere --data " + dataDir, output), 1);
    EXPECT_EQ(output, "vxoffline: unknown map 'nowhere'\n");
    EXPECT_EQ(runProgram("--map duel --data " + dataDir + "/missing", output), 1);
    EXPECT_EQ(output, "vxoffline: no game data at " + dataDir + "/missing\n");
    EXPECT_EQ(runProgram("--map duel --turns many", output), 2);
    EXPECT_EQ(output.rfind("vxoffline: bad value 'many' for --turns\nusage: ", 0), 0u) << output;
    EXPECT_EQ(runProgram("--help", output), 0);
    EXPECT_EQ(output.rfind("usage: ", 0), 0u) << output;
}
