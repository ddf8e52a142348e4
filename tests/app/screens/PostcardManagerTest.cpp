/*
 * Runs the postcards window through cards that arrive from a shared queue or by direct calls, and
 * checks their stacking, lifetime and sound. Queued cards become windows when a frame updates the
 * window manager, which also ages the cards already showing. The queue and the sound manager are
 * singletons, so state left in them would carry over from one test to the next. Time advances only
 * by the seconds each test passes to a frame, which makes the expiry exact.
 */
#include "../AppWindowsTest.h"
#include "../SoundFiles.h"
#include "app/screens/PostcardManager.h"
#include "audio/SoundManager.h"
#include "brask/io/ArchiveManager.h"
#include "world/services/PostcardQueue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

// The shipped postcards window on the headless device, with a sound for its cards.
class PostcardManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(windows.start());
        installSounds(windows.data.path(), {"achievement"});
        ASSERT_TRUE(SoundManager::instance()->initDevice());
        PostcardQueue::instance()->clear();
        ASSERT_TRUE(PostcardManager::load(manager)) << windows.trace();
        // Fixes the card lifetime that the frame lengths in the tests are worked out from,
        // whatever the loaded definition says.
        manager->seconds = 5.0f;
        WindowManager::instance()->addWindow(false, manager, WindowScope::session());
    }
    void TearDown() override
    {
        PostcardQueue::instance()->clear();
        SoundManager::instance()->stopLoopingSounds();
    }

    void frame(float dt) { WindowManager::instance()->update(dt); }

    // The defaulted comparison lets a whole stack be checked against a list of expected cards at
    // once.
    struct Shown {
        std::string title;
        std::string detail;
        int y = 0;
        bool operator==(const Shown&) const = default;
    };
    std::vector<Shown> cards() const
    {
        std::vector<Shown> out;
        for (const auto& entry : manager->postcards)
            out.push_back({entry.card->title->text, entry.card->detail->text, entry.card->position.y});
        return out;
    }
    // Needs at least one card showing, since front() on an empty list is undefined.
    int cardHeight() const { return manager->postcards.front().card->size.y; }

    AppWindows windows;
    std::shared_ptr<PostcardManager> manager;
};

} // namespace

TEST_F(PostcardManagerTest, QueuedPostcardsStackFromTheTopAndLeaveOldestFirstOnePerFrame)
{
    PostcardQueue::instance()->addPromotion("Captain");
    PostcardQueue::instance()->addAchievement("First Blood", 50);
    frame(0.016f);
    ASSERT_EQ(manager->postcards.size(), 2u);
    const int step = cardHeight() + PostcardManager::cardGap;
    EXPECT_EQ(cards(), (std::vector<Shown>{{"Promotion", "Captain", 0}, {"Achievement", "First Blood", step}}));
    EXPECT_TRUE(PostcardQueue::instance()->empty());
    // The second card's sound stopped the first one's.
    EXPECT_EQ(playingSounds(), std::vector<std::string>{"achievement"});

    // A third card below the second; both older cards run out in the same frame, and leave one a frame.
    frame(2.0f);
    PostcardQueue::instance()->addPromotion("Major");
    // After this frame the first two cards have had at least 2 + 3 = 5 seconds and "Major" at most
    // 3. Only the oldest leaves, although both have run out, and the remaining cards move up by
    // one step.
    frame(3.0f);
    ASSERT_EQ(manager->postcards.size(), 2u);
    EXPECT_EQ(cards(), (std::vector<Shown>{{"Achievement", "First Blood", 0}, {"Promotion", "Major", step}}));
    // Even a short frame is enough to remove "First Blood", whose time had already run out.
    frame(0.016f);
    EXPECT_EQ(cards(), (std::vector<Shown>{{"Promotion", "Major", 0}}));
    windows.settle();
    EXPECT_EQ(manager->getChildren().size(), 1u) << "the cards that left are out of the tree";

    // A frame longer than a card's time closes it at once.
    frame(10.0f);
    EXPECT_TRUE(manager->postcards.empty());
}

TEST_F(PostcardManagerTest, WithoutItsCardDefinitionAPostcardShowsNothingAndPlaysNoSound)
{
    // The manager was loaded in SetUp, so only the definition of the card itself is missing when
    // the queue is read.
    std::filesystem::remove(windows.data.path() / "definitions/ui/postcard.bp2");
    PostcardQueue::instance()->addPromotion("Captain");
    frame(0.016f);
    EXPECT_TRUE(manager->postcards.empty());
    EXPECT_TRUE(manager->getChildren().empty());
    EXPECT_TRUE(playingSounds().empty());
    EXPECT_TRUE(PostcardQueue::instance()->empty()) << "a card that cannot be shown is not kept for ever";
}

TEST_F(PostcardManagerTest, EachCardPlaysTheAchievementSoundOnceAtFullVolumeInTheUnscaledCategory)
{
    // Calling the manager directly skips the queue and needs no frame, so the sound can be
    // inspected right after each card.
    manager->addPromotion("Captain");
    ASSERT_EQ(SoundManager::instance()->playing().size(), 1u);
    // A copy, because the next card stops this sound and changes the playing list.
    const SoundRecord first = SoundManager::instance()->playing().back().record;
    EXPECT_EQ(first.name, "achievement");
    EXPECT_EQ(first.category, 3);
    EXPECT_FLOAT_EQ(first.volume, 1.0f);
    EXPECT_FALSE(first.loop);
    const uint32_t firstId = manager->soundId;
    manager->addAchievement("Butcher (Gold)");
    EXPECT_NE(manager->soundId, firstId);
    EXPECT_EQ(playingSounds(), std::vector<std::string>{"achievement"}) << "the first card's sound stopped";
    EXPECT_EQ(cards(), (std::vector<Shown>{{"Promotion", "Captain", 0},
                           {"Achievement", "Butcher (Gold)", cardHeight() + PostcardManager::cardGap}}));
}

TEST_F(PostcardManagerTest, TheShippedWindowKeepsCardsFiveSecondsAndSoDoesOneWithoutTheKey)
{
    // A fresh load is needed, because SetUp has overwritten the lifetime in the fixture's manager.
    std::shared_ptr<PostcardManager> shipped;
    ASSERT_TRUE(PostcardManager::load(shipped));
    EXPECT_FLOAT_EQ(shipped->seconds, 5.0f);
    // Replaces the shipped definition with one that sets only a name, so the five seconds must
    // come from the class's default. The shipped one has to be loaded before this write.
    windows.data.write("definitions/ui/postcardmanager.bp2", "A0\nobject PostcardManager { name = \"bare\"; }\n");
    std::shared_ptr<PostcardManager> bare;
    ASSERT_TRUE(PostcardManager::load(bare)) << windows.trace();
    EXPECT_FLOAT_EQ(bare->seconds, 5.0f);
}
