// Whole seeded games against their recording: the runner's printed lines and a hash of every text
// each turn leaves (orders, state, playback, every player's view and view playback). A change to
// the rules' speed must not change a single game.
//
// The recording is RecordedGames.txt beside this file. When bundled data or the rules change a game
// on purpose, record again and say why in the commit:
//   VX_RECORD_GAMES=1 build/test/tests/vx_offline_tests --gtest_filter='RecordedGames.*'
#include "OfflineFixture.h"

#include "offline/OfflineGame.h"
#include "offline/OfflineReport.h"

#include "brask/io/Compression.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using vx::OfflineGame;
using vx::OfflineTurn;

namespace {

struct RecordedGame {
    const char* map;
    uint32_t seed;
    int32_t players; // 0: every human seat
    int32_t turnLimit;
};

// Every bundled map, with more than one seed and, where the teams allow it, fewer players.
const RecordedGame kGames[] = {
    {"duel", 1, 0, 30},       {"duel", 5, 0, 30},       {"crossroads", 7, 0, 30},
    {"crossroads", 3, 0, 30}, {"crossroads", 11, 3, 20}, {"outpost", 13, 0, 30},
    {"outpost", 2, 0, 30},    {"frontier", 17, 0, 30},  {"ford", 19, 0, 30},
};

// 64-bit FNV-1a, printed in hex: enough to tell any change of a text apart.
std::string hashOf(const std::string& text)
{
    uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash));
    return out;
}

// A view's text as written, before compression: the game is the same whatever the compressor makes
// of it.
std::string plainOf(const std::string& text)
{
    std::string plain;
    if (text.rfind("C0", 0) == 0 && vx::Compression::inflate(std::string_view(text).substr(2), plain, size_t{1} << 30))
        return plain;
    return text;
}

std::string titleOf(const RecordedGame& game)
{
    return "== " + std::string(game.map) + " seed " + std::to_string(game.seed) + " players " +
           std::to_string(game.players) + " turns " + std::to_string(game.turnLimit);
}

// The lines one game leaves: what the runner prints for each turn, then the turn's text hashes.
std::vector<std::string> play(const RecordedGame& recorded)
{
    OfflineGame::Settings settings;
    settings.map = recorded.map;
    settings.seed = recorded.seed;
    settings.players = recorded.players;
    settings.turnLimit = recorded.turnLimit;
    OfflineGame game;
    std::string error;
    std::vector<std::string> lines;
    if (!game.start(settings, error))
        return {"start failed: " + error};
    lines.push_back("initial " + hashOf(game.initialState()));
    const bool played = game.play(error, [&](const OfflineTurn& turn) {
        lines.push_back(vx::OfflineReport::turnLine(turn));
        std::string hashes = "  orders";
        for (const auto& [player, orders] : turn.orders)
            hashes += " p" + std::to_string(player) + " " + hashOf(orders);
        lines.push_back(hashes);
        lines.push_back("  state " + hashOf(turn.stateText) + " playback " + hashOf(turn.playbackText));
        for (const vx::PlayerViewRecord& view : turn.views) {
            lines.push_back("  view p" + std::to_string(view.playerId) + " " + hashOf(plainOf(view.viewText)) +
                            " playback " + hashOf(plainOf(view.playbackText)));
        }
    });
    lines.push_back(vx::OfflineReport::outcomeLine(game.turns().back()));
    if (!played)
        lines.push_back("play failed: " + error);
    return lines;
}

std::string recordingPath()
{
    return std::string(std::getenv("VX_SOURCE_DIR")) + "/tests/tools/offline/RecordedGames.txt";
}

// The recording by game title (a line starting with "== "); lines starting with "#" are comments.
std::map<std::string, std::vector<std::string>> readRecording()
{
    std::map<std::string, std::vector<std::string>> games;
    std::ifstream in(recordingPath());
    std::string line;
    std::vector<std::string>* current = nullptr;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        if (line.rfind("== ", 0) == 0)
            current = &games[line];
        else if (current)
            current->push_back(line);
    }
    return games;
}

class RecordedGames : public vx::test::OfflineFixture {};

TEST_F(RecordedGames, EveryGamePlaysAsRecorded)
{
    std::map<std::string, std::vector<std::string>> played;
    for (const RecordedGame& game : kGames)
        played[titleOf(game)] = play(game);

    if (std::getenv("VX_RECORD_GAMES")) {
        std::ofstream out(recordingPath(), std::ios::trunc);
        out << "# Seeded offline games as they play today; tests/tools/offline/RecordedGamesTest.cpp compares.\n"
               "# Record again: VX_RECORD_GAMES=1 build/test/tests/vx_offline_tests "
               "--gtest_filter='RecordedGames.*'\n";
        for (const RecordedGame& game : kGames) {
            out << titleOf(game) << "\n";
            for (const std::string& line : played[titleOf(game)])
                out << line << "\n";
        }
        ASSERT_TRUE(out.good()) << recordingPath();
        GTEST_SKIP() << "recorded " << recordingPath();
    }

    const auto recording = readRecording();
    ASSERT_FALSE(recording.empty()) << "no recording at " << recordingPath();
    for (const RecordedGame& game : kGames) {
        const std::string title = titleOf(game);
        SCOPED_TRACE(title);
        const auto found = recording.find(title);
        ASSERT_NE(found, recording.end()) << "not recorded";
        const std::vector<std::string>& expected = found->second;
        const std::vector<std::string>& actual = played[title];
        // The first line that differs says which turn and which text changed.
        size_t line = 0;
        while (line < expected.size() && line < actual.size() && expected[line] == actual[line])
            ++line;
        if (line < expected.size() || line < actual.size()) {
            ADD_FAILURE() << "differs at line " << line + 1 << "\n recorded: "
                          << (line < expected.size() ? expected[line] : "(end)")
                          << "\n   played: " << (line < actual.size() ? actual[line] : "(end)");
        }
    }
}

} // namespace
