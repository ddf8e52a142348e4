#include "PlaybackFixtures.h"

#include "world/PlaybackAchievement.h"
#include "world/PlaybackMessage.h"
#include "world/PlaybackPromotion.h"
#include "world/PlaybackSetOwner.h"

#include "support/PlatformGuard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vx::QueuedPostcard;

// Promotions and achievements give the viewed player's own lines and postcards, and name the
// others.
TEST(PlaybackPlayerEventsTest, PromotionAndAchievementLines)
{
    vx::test::PlatformGuard guard;
    vx::test::PlaybackServicesGuard services;
    vx::HexState state;
    vx::PlaybackPromotion(101, 1u, 12).apply(state);
    vx::PlaybackPromotion(101, 5u, 21).apply(state);
    vx::PlaybackAchievement(101, 1u, "firstBlood").apply(state);
    vx::PlaybackAchievement(101, 5u, "noSuchCode").apply(state);
    EXPECT_EQ(services.log->lines, (std::vector<std::string>{
                                       "you have been promoted to the rank of Captain!",
                                       "Bo has been promoted to the rank of unknown!",
                                       "you get achievement First Blood +50 xp",
                                       "Bo gets achievement  +0 xp",
                                   }));
    EXPECT_EQ(services.postcards(), (std::vector<QueuedPostcard>{{QueuedPostcard::Kind::Promotion, "Captain", 0},
                                        {QueuedPostcard::Kind::Achievement, "First Blood", 50}}));

    // Player 0 is nobody's own, even while nobody is viewed.
    vx::ClientSession::instance()->viewedPlayerId = 0;
    vx::PlaybackAchievement(101, 0u, "firstBlood").apply(state);
    vx::PlaybackPromotion(101, 0u, 0).apply(state);
    EXPECT_TRUE(services.postcards().empty());
    // Player 0 has no name.
    EXPECT_EQ(services.log->lines.back(), " has been promoted to the rank of Private!");
}

// While the game log is off (the offline server replays the turn, or a view is built) nothing is
// logged and no postcard is queued, so the player gets each postcard once.
TEST(PlaybackPlayerEventsTest, NoPostcardsWhileTheLogIsOff)
{
    vx::test::PlatformGuard guard;
    vx::test::PlaybackServicesGuard services;
    vx::HexState state;
    vx::GameLogger::instance()->enabled = false;
    EXPECT_TRUE(vx::PlaybackPromotion(101, 1u, 3).apply(state));
    EXPECT_TRUE(vx::PlaybackAchievement(101, 1u, "firstBlood").apply(state));
    EXPECT_TRUE(services.postcards().empty());
    EXPECT_TRUE(services.log->lines.empty());
}

TEST(PlaybackPlayerEventsTest, RankNames)
{
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {0, "Private"}, {1, "Private 1st Class"}, {9, "Chief Warrant Officer"}, {10, "2nd Lieutenant"},
        {16, "Brig General"}, {20, "General of the Army"}, {21, "unknown"}, {-1, "unknown"}};
    for (const auto& [rank, name] : cases)
        EXPECT_EQ(vx::PlaybackPromotion::rankName(rank), name) << rank;
}

// Markers expand in one pass from left to right: a name is never scanned again, so a name that
// holds a marker neither loops nor grows the text; a marker at the very end is expanded.
TEST(PlaybackPlayerEventsTest, PlayerMarkers)
{
    vx::test::PlatformGuard guard;
    vx::test::PlaybackServicesGuard services;
    vx::PlayerNames::instance()->setName(7, "?player=7?player=7", 0);
    vx::PlayerNames::instance()->setName(8, "?player=", 0);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"?player=16", "Cy"},
        {"?player=16 beat ?player=5.", "Cy beat Bo."},
        {"?player=5?player=16", "BoCy"},
        {"hi ?player=7!", "hi ?player=7?player=7!"},
        {"?player=8", "?player="},
        {"?player=816", ""}, // a player whose name is not known yet has no name
        {"?player=x ?player=1", "?player=x Ada"},
        {"?player=", "?player="},
        {"?player=99999999999999999999", "?player=99999999999999999999"},
        {"plain text", "plain text"},
        {"", ""},
    };
    for (const auto& [text, expanded] : cases)
        EXPECT_EQ(vx::PlaybackMessage::expandPlayerMarkers(text), expanded) << text;
}

// A capture names the captor; the viewed player's own unit is "your", owner 0 leaves it neutral.
TEST(PlaybackPlayerEventsTest, CaptureLines)
{
    vx::test::PlatformGuard guard;
    vx::test::PlaybackServicesGuard services;
    const std::string longName(2000, 'x');
    EXPECT_EQ(vx::PlaybackSetOwner(0, 4, 5).logLine(1, "Gold Mine"), "Bo captured your Gold Mine");
    EXPECT_EQ(vx::PlaybackSetOwner(0, 4, 5).logLine(16, "Gold Mine"), "Bo captured a Gold Mine");
    EXPECT_EQ(vx::PlaybackSetOwner(0, 4, 0).logLine(1, "Gold Mine"), "a Gold Mine is now neutral");
    // Long names are kept whole.
    EXPECT_EQ(vx::PlaybackSetOwner(0, 4, 5).logLine(16, longName), "Bo captured a " + longName);
}

// A dialog's close notice reaches its message while the message lives, and only that message; a
// notice after the message is gone reaches nothing.
TEST(PlaybackPlayerEventsTest, DialogCloseReachesOnlyItsLivingMessage)
{
    vx::test::PlatformGuard guard;
    vx::test::PlaybackServicesGuard services;
    vx::HexState state;
    auto message = std::make_shared<vx::PlaybackMessage>(0, 0, "not logged", "bridge", 0);
    ASSERT_TRUE(message->apply(state));
    EXPECT_TRUE(message->isRunning(state));
    EXPECT_TRUE(message->waitsForDialog());
    EXPECT_TRUE(services.log->lines.empty());
    auto dialog = services.dialogs->last;
    ASSERT_TRUE(dialog);
    vx::PlaybackMessage copy(*message);
    dialog->close();
    EXPECT_FALSE(message->isRunning(state));
    EXPECT_TRUE(copy.isRunning(state)); // copied flag, not connected

    auto gone = std::make_shared<vx::PlaybackMessage>(0, 0, "", "cave", 0);
    ASSERT_TRUE(gone->apply(state));
    auto second = services.dialogs->last;
    gone.reset();
    second->close(); // nothing left to tell
    EXPECT_EQ(services.dialogs->opened,
              (std::vector<std::string>{"ui/missiondialogs/bridge", "ui/missiondialogs/cave"}));
}
