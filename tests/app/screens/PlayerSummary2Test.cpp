// The player summary panel: rank names, the progress towards the next rank and the combined
// rating, on the screen bench with a panel from the test fixtures.
#include "ScreenFixtures.h"
#include "app/screens/PlayerSummary2.h"
#include "support/ScreenBench.h"
#include "ui/WindowTexture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

TEST(PlayerSummary2Ranks, NamesFromPrivateToGeneralOfTheArmy)
{
    // The named ranks run from 0 to 20. One step past either end and both int extremes must give
    // "unknown", so the lookup has to check its range on both sides before using the rank.
    const std::vector<std::pair<int, std::string>> table = {{0, "Private"}, {1, "Private First Class"},
        {2, "Specialist"}, {3, "Corporal"}, {4, "Sergeant"}, {5, "Sergeant First Class"}, {6, "Master Sergeant"},
        {7, "Sergeant Major"}, {8, "Warrant Officer"}, {9, "Chief Warrant Officer"}, {10, "Second Lieutenant"},
        {11, "Lieutenant"}, {12, "Captain"}, {13, "Major"}, {14, "Lieutenant Colonel"}, {15, "Colonel"},
        {16, "Brigadier General"}, {17, "Major General"}, {18, "Lieutenant General"}, {19, "General"},
        {20, "General of the Army"}, {21, "unknown"}, {-1, "unknown"}, {INT_MIN, "unknown"}, {INT_MAX, "unknown"}};
    for (const auto& [rank, name] : table)
        EXPECT_EQ(PlayerSummary2::rankName(rank), name) << rank;
}

TEST(PlayerSummary2Ranks, ProgressAndCombinedRating)
{
    struct Case {
        int xp, rankXp, nextRankXp;
        float progress;
    };
    // Progress is the experience gained since the rank's threshold over the distance to the next:
    // 200 in 100..300 gives 100/200 = 0.5. It is not clamped here, so 500 gives 2.0 and 50 gives
    // -0.25. Equal thresholds give 1.0 instead of a division by zero. In the last case the
    // distance from INT_MIN to INT_MAX does not fit an int, so the subtraction needs a wider type.
    for (const Case& c : {Case{100, 100, 300, 0.0f}, Case{300, 100, 300, 1.0f}, Case{200, 100, 300, 0.5f},
             Case{500, 100, 300, 2.0f}, Case{50, 100, 300, -0.25f}, Case{100, 100, 100, 1.0f},
             Case{0, 0, 0, 1.0f}, Case{INT_MAX, INT_MIN, INT_MAX, 1.0f}})
        EXPECT_FLOAT_EQ(PlayerSummary2::rankProgress(c.xp, c.rankXp, c.nextRankXp), c.progress)
            << c.xp << " " << c.rankXp << " " << c.nextRankXp;
    // The first two ratings carry two thirds of the sum: 1000 + 400 = 1400, where a plain average
    // would give 1350.
    EXPECT_FLOAT_EQ(PlayerSummary2::combinedRating(1500, 1500, 1200, 1200), 1400.0f);
}

class PlayerSummary2Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScreenBench::Options options;
        options.mode = BenchMode::Local;
        // The fixture is added under the path that the restore below looks up by the name
        // "ui/test/playerSummary".
        options.extraMembers = {{"definitions/ui/test/playerSummary.bp2", screenFixture("playerSummary.bp2")}};
        ASSERT_TRUE(bench.start(options)) << bench.failure() << "\n" << bench.trace();
        ASSERT_TRUE(PersistableFactory::instance()->restore("ui/test/playerSummary", panel)) << bench.trace();
        WindowManager::instance()->addWindow(false, panel, WindowScope::session());
        bench.step(2);
    }
    int barWidth() const { return panel->progress->bar->size.x; }

    ScreenBench bench;
    std::shared_ptr<PlayerSummary2> panel;
};

TEST_F(PlayerSummary2Test, RankSetsNameInsigniaExperienceAndTheBar)
{
    ASSERT_TRUE(panel->playerName && panel->rankNameText && panel->rating && panel->xp && panel->progress && panel->rank);
    // The expected widths come from the frame's own size, so the cases hold for a fixture of
    // another width.
    const int full = panel->progress->size.x;
    struct Case {
        int rank, xp, rankXp, nextRankXp;
        int width;
    };
    // Below the rank's threshold the bar is empty and past the next one full: never outside its frame.
    for (const Case& c : {Case{3, 1000, 1000, 2000, 0}, Case{3, 1500, 1000, 2000, full / 2},
             Case{3, 2000, 1000, 2000, full}, Case{3, 3000, 1000, 2000, full}, Case{3, 999, 1000, 2000, 0},
             Case{3, 400, 1000, 2000, 0}, Case{20, 9000, 9000, 9000, full}, Case{3, INT_MAX, 0, 1, full},
             Case{3, INT_MIN, 0, 1, 0}}) {
        // The bar clamps what rankProgress leaves open: 3000 in 1000..2000 is a progress of 2.0
        // but draws at full width, and 400 is -0.6 but draws at 0.
        panel->setRank(c.rank, c.xp, c.rankXp, c.nextRankXp);
        bench.step(1);
        EXPECT_EQ(barWidth(), c.width) << c.xp << " of " << c.rankXp << ".." << c.nextRankXp;
        EXPECT_EQ(panel->progress->bar->size.y, panel->progress->size.y);
        const platform::Rect& frame = panel->progress->absoluteRect;
        const platform::Rect& bar = panel->progress->bar->absoluteRect;
        EXPECT_TRUE(bar.left >= frame.left && bar.right <= frame.right && bar.left <= bar.right)
            << c.xp << ": the bar " << bar.left << ".." << bar.right << " in " << frame.left << ".." << frame.right;
        // The text keeps the raw experience even where the bar is clamped.
        EXPECT_EQ(panel->xp->text, std::to_string(c.xp));
    }
    // The rank 20 case ran before the last two rank 3 cases, so name and insignia must have been
    // set anew by each call.
    EXPECT_EQ(panel->rankNameText->text, "Corporal");
    const auto insignia = std::dynamic_pointer_cast<WindowTexture>(panel->rank->visual);
    ASSERT_TRUE(insignia);
    EXPECT_EQ(insignia->texture, "ranks/rank03");
    bench.step(2);
}

TEST_F(PlayerSummary2Test, RatingIsTheWeightedSumTruncated)
{
    struct Case {
        float constructed, sealed, ffa, team;
        std::string shown;
    };
    // Truncation goes towards zero: a third of -10 is -3.33 and shows "-3", where rounding down
    // would show "-4". NaN and infinity need their own handling, because converting them to int is
    // undefined in C++.
    for (const Case& c : {Case{1500, 1500, 1200, 1200, "1400"}, Case{1399.9f, 1399.9f, 1399.9f, 1399.9f, "1399"},
             Case{-10, 0, 0, 0, "-3"}, Case{NAN, 0, 0, 0, "0"}, Case{INFINITY, 0, 0, 0, std::to_string(INT_MAX)}}) {
        panel->setRating(c.constructed, c.sealed, c.ffa, c.team);
        EXPECT_EQ(panel->rating->text, c.shown) << c.constructed;
    }
}

} // namespace
