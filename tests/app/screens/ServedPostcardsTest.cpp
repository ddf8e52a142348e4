// Postcards in the running client on the screen bench: a game state served by the loopback
// server whose playback promotes the bench's player and gives him an achievement shows a card
// for each and plays the postcards' sound twice.
#include "../LocalGameStates.h"
#include "app/screens/PostcardManager.h"
#include "support/Persistence.h"
#include "support/ScreenBench.h"
#include "world/PlaybackAchievement.h"
#include "world/PlaybackPromotion.h"
#include "world/services/PostcardQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

constexpr int postcardGameId = 91;
using test::benchPlayerId;
// The other player of the served game. The same id goes into the game details and into the made
// states, so the two replies agree on who plays.
constexpr uint32_t postcardRival = 501;

// The playback text with the events put first.
std::string withEventsFirst(const std::string& playbackText, std::vector<std::shared_ptr<PlaybackEvent>> added)
{
    // The text is restored to a HexPlayback, changed and written out again. Text that cannot be
    // read gives an empty string, which the test checks for before it serves the state.
    const auto reader = readerOf(playbackText, true);
    std::shared_ptr<HexPlayback> playback;
    if (!reader || !PersistableFactory::instance()->readObject(*reader, playback) || !playback)
        return {};
    // Inserting the range at the front keeps the order within `added`, so the promotion stays
    // ahead of the achievement and its card is expected first.
    playback->events.insert(playback->events.begin(), added.begin(), added.end());
    return documentOf(*playback);
}

TEST(ServedPostcardsTest, APlaybackPromotingThePlayerAndGivingHimAnAchievementShowsTwoCardsWithTheirSound)
{
    ScreenBench bench;
    // The handler holds this string by reference and reads it when the request arrives. It can
    // therefore be filled after the bench has started, as long as that happens before joinGame.
    std::string stateReply;
    ScreenBench::Options options;
    options.onRequest = [&stateReply](GameSession& session, const GameRequest& request) {
        using namespace wire;
        // The game state, the game details and the system time get answers made for this test. Any
        // other request is answered with the value it carries itself.
        if (request.method == "GetPlayerGameState")
            session.respondWith(request.reqid, stateReply);
        else if (request.method == "GetGameDetails")
            session.respondWith(request.reqid,
                st({{"players", arr({st({{"playerId", i(benchPlayerId)}, {"name", s("Ann")}}),
                                    st({{"playerId", i(postcardRival)}, {"name", s("Bob")}})})},
                    {"sealedDeck", b(false)}, {"currentTurn", i(2)}, {"publishers", arr({})}, {"minTeams", i(2)}}));
        else if (request.method == "GetSystemTime")
            session.respondWith(request.reqid, dateTime("20231114T22:13:20"));
        else
            session.respondValue(request.reqid, request.value);
    };
    ASSERT_TRUE(bench.start(options)) << bench.failure() << "\n" << bench.trace();
    // The queue is a shared instance, so cards left in it from before would be counted with the
    // two expected ones.
    PostcardQueue::instance()->clear();

    LocalGameStates states;
    ASSERT_TRUE(states.make(benchPlayerId, postcardRival, 2)) << bench.trace();
    // A reference into `states`, so the changed playback becomes part of what reply(2) builds. The
    // reply has to be taken after the change.
    auto& turn = states.turns.at(2);
    turn.playback = withEventsFirst(turn.playback,
        {std::make_shared<PlaybackPromotion>(0, benchPlayerId, 15), std::make_shared<PlaybackAchievement>(0, benchPlayerId, "butcherGold")});
    ASSERT_FALSE(turn.playback.empty());
    stateReply = states.reply(2);

    PostcardManager* manager = bench.app().postcards.get();
    ASSERT_TRUE(manager) << bench.trace();
    bench.app().joinGame(postcardGameId);
    // Counts the recorded sounds by name. Both cards play "achievement", the promotion's too, so
    // two cards make a count of 2.
    const auto achievementSounds = [&] {
        return std::count(bench.sounds().begin(), bench.sounds().end(), std::string("achievement"));
    };
    ASSERT_TRUE(bench.stepUntil([&] { return manager->postcards.size() == 2; }, 3000)) << bench.trace();
    bench.step(2);
    // The cards show words, not the values in the events: rank 15 reads "Colonel" and
    // "butcherGold" reads "Butcher (Gold)".
    EXPECT_EQ(manager->postcards[0].card->title->text, "Promotion");
    EXPECT_EQ(manager->postcards[0].card->detail->text, "Colonel");
    EXPECT_EQ(manager->postcards[1].card->title->text, "Achievement");
    EXPECT_EQ(manager->postcards[1].card->detail->text, "Butcher (Gold)");
    EXPECT_EQ(achievementSounds(), 2);

    // Gone after their five seconds, one a frame.
    bench.step(6 * 60);
    // The 360 steps are six seconds at 60 steps a second, one more than the cards stay. The
    // unchanged sound count then shows that the playback did not queue its events a second time.
    EXPECT_TRUE(manager->postcards.empty());
    EXPECT_EQ(achievementSounds(), 2) << "no card again from the same playback";
}

} // namespace
