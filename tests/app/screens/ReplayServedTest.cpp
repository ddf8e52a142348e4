// Replays in the running client on the screen bench, against the loopback game server serving the
// local game runner's states: the step buttons fetch other turns with "DebugPlayerGameState" and
// the perspective list another player's view; a game nobody published is explained and left,
// with the client still running.
#include "../LocalGameStates.h"
#include "app/screens/GameUi3.h"
#include "app/screens/ReplayGame.h"
#include "support/ScreenBench.h"
#include "ui/ButtonControl.h"
#include "ui/MessageDialog.h"
#include "ui/WindowCommandType.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

constexpr int servedGameId = 73;
using test::benchPlayerId;
constexpr uint32_t rival = 501;
constexpr uint32_t stranger = 502;
constexpr int32_t lastTurn = 8;

class ReplayServedTest : public ::testing::Test {
protected:
    // The server answers GetGameDetails with the players (Ann, the bench's player, and Bob, or
    // Bob and Cid) and the publishers, and DebugPlayerGameState with the asked player's view of
    // the asked turn.
    void startWith(const std::vector<int32_t>& publishers, bool annPlays = true)
    {
        ScreenBench::Options options;
        options.onRequest = [this, publishers, annPlays](GameSession& session, const GameRequest& request) {
            using namespace wire;
            if (request.method == "GetGameDetails") {
                std::vector<std::string> published;
                for (const int32_t id : publishers)
                    published.push_back(i(id));
                const std::string first = annPlays ? st({{"playerId", i(benchPlayerId)}, {"name", s("Ann")}})
                                                   : st({{"playerId", i(stranger)}, {"name", s("Cid")}});
                session.respondWith(request.reqid,
                    st({{"players", arr({first, st({{"playerId", i(rival)}, {"name", s("Bob")}})})},
                        {"sealedDeck", b(false)}, {"currentTurn", i(lastTurn)}, {"publishers", arr(published)},
                        {"minTeams", i(2)}}));
            } else if (request.method == "DebugPlayerGameState") {
                const int player = request.intMember(0, "playerId", -1);
                const int turn = request.intMember(0, "turn", -1);
                {
                    std::lock_guard<std::mutex> lock(askedMutex);
                    asked.emplace_back(turn, player);
                }
                const LocalGameStates& states = player == static_cast<int>(benchPlayerId) ? annStates : bobStates;
                const auto found = states.turns.find(turn);
                if (found == states.turns.end()) {
                    session.fault(request.reqid, 1, "no such turn");
                    return;
                }
                const LocalGameStates::Turn& t = found->second;
                session.respondWith(request.reqid,
                    st({{"previousState", bytes(base64Encode(t.previousState))},
                        {"playback", bytes(base64Encode(t.playback))}, {"gameState", bytes(base64Encode(t.gameState))},
                        {"secondsRemaining", i(0)}}));
            } else if (request.method == "GetSystemTime") {
                session.respondWith(request.reqid, dateTime("20231114T22:13:20"));
            } else {
                session.respondValue(request.reqid, request.value);
            }
        };
        ASSERT_TRUE(bench.start(options)) << bench.failure() << "\n" << bench.trace();
        // The runner reads the client's units and map, which the bench has set up.
        ASSERT_TRUE(annStates.make(benchPlayerId, rival, lastTurn)) << bench.trace();
        ASSERT_TRUE(bobStates.make(rival, {makePlayer(benchPlayerId, 0), makePlayer(rival, 1)}, lastTurn, "duel")) << bench.trace();
    }

    std::vector<std::pair<int, int>> requests()
    {
        std::lock_guard<std::mutex> lock(askedMutex);
        return asked;
    }
    ReplayGame& controls() { return *GameFlowState::instance()->rootScreen->replayGame; }
    static bool enabled(const std::shared_ptr<Window>& button)
    {
        const auto control = std::dynamic_pointer_cast<Control>(button);
        return control && control->enabled;
    }
    // The turn loaded for the player, its playback over and the step buttons back.
    bool loaded(int32_t turn, uint32_t viewed)
    {
        return bench.stepUntil(
            [&] {
                return GameContext::instance()->turnNumber == turn && ClientSession::instance()->viewedPlayerId == viewed &&
                       GameFlowState::instance()->gameStateText == (viewed == benchPlayerId ? annStates : bobStates).turns.at(turn).gameState &&
                       bench.app().clientState() != ClientState::Loading && bench.app().clientState() != ClientState::Playback &&
                       controls().step == turn - 1 && (enabled(controls().next) || enabled(controls().previous));
            },
            3000, 0.1f);
    }
    bool clickStep(const std::string& button)
    {
        bench.moveTo(5, 5);
        return bench.click("gameUi/replayGame/" + button);
    }

    LocalGameStates annStates;
    LocalGameStates bobStates;
    std::mutex askedMutex;
    std::vector<std::pair<int, int>> asked; // turn, player of each DebugPlayerGameState
    ScreenBench bench;
};

} // namespace

TEST_F(ReplayServedTest, TheStepButtonsFetchTurnsAndThePerspectiveListAnotherPlayersView)
{
    ASSERT_NO_FATAL_FAILURE(startWith({static_cast<int32_t>(rival)}));
    bench.app().viewPlayback(rival, servedGameId, 2);
    ASSERT_TRUE(loaded(2, rival)) << bench.trace();
    EXPECT_EQ(requests(), (std::vector<std::pair<int, int>>{{2, static_cast<int>(rival)}}));
    EXPECT_TRUE(bench.isShown("gameUi/replayGame"));
    EXPECT_EQ(controls().turnCount, lastTurn);

    struct Step {
        const char* button;
        int32_t turn;
    };
    // From turn 2: one on, five on to the last, one back, five back.
    for (const Step& s : {Step{"next", 3}, Step{"nextSkip", 8}, Step{"previous", 7}, Step{"previousSkip", 2}}) {
        SCOPED_TRACE(s.button);
        const size_t before = requests().size();
        ASSERT_TRUE(clickStep(s.button)) << bench.trace();
        ASSERT_TRUE(loaded(s.turn, rival)) << bench.trace();
        ASSERT_EQ(requests().size(), before + 1);
        EXPECT_EQ(requests().back(), std::make_pair(static_cast<int>(s.turn), static_cast<int>(rival)));
    }

    // Ann's view of the same turn from the perspective list; choosing her again asks nothing.
    const std::vector<std::string>& choices = controls().playersCombo->choices;
    ASSERT_NE(std::find(choices.begin(), choices.end(), "Ann"), choices.end());
    controls().playersCombo->onCommand(WindowCommandType::click, "Ann");
    ASSERT_TRUE(loaded(2, benchPlayerId)) << bench.trace();
    EXPECT_EQ(requests().back(), std::make_pair(2, static_cast<int>(benchPlayerId)));
    const size_t asked = requests().size();
    controls().playersCombo->onCommand(WindowCommandType::click, "Ann");
    bench.step(20, 0.1f);
    EXPECT_EQ(requests().size(), asked);
    EXPECT_EQ(GameContext::instance()->turnNumber, 2);
    EXPECT_FALSE(bench.quitRequested());
}

TEST_F(ReplayServedTest, AReplayNobodyPublishedIsExplainedAndTheClientRunsOn)
{
    // Neither published nor the bench player's own game.
    ASSERT_NO_FATAL_FAILURE(startWith({}, false));
    bench.app().viewPlayback(rival, servedGameId, 3);
    ASSERT_TRUE(bench.stepUntil([&] { return !bench.messageDialogs().empty(); }, 600, 0.1f)) << bench.trace();
    const auto dialog = bench.messageDialogs().front();
    ASSERT_TRUE(dialog->text);
    EXPECT_EQ(dialog->text->text, "no players have published this replay");
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(bench.app().clientState(), ClientState::Menu);
    EXPECT_FALSE(bench.app().replayMode);

    // The player reads it and carries on: the client still answers and runs.
    bench.press(28);
    bench.step(10, 0.1f);
    EXPECT_TRUE(bench.messageDialogs().empty());
    EXPECT_FALSE(bench.quitRequested());
    EXPECT_TRUE(bench.frame());
}
