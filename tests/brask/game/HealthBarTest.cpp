// The health bar restored from the shipped "ui/healthBar": its parts, the hit-point bar and
// number, the buff icon row and the time-to-live box.
#include "brask/game/HealthBar.h"

#include "brask/io/PersistableFactory.h"
#include "brask/ui/HeadlessTextTest.h"
#include "brask/ui/WindowColor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vx {
namespace {

class HealthBarTest : public test::HeadlessTextTest {
protected:
    void SetUp() override
    {
        HeadlessTextTest::SetUp();
        if (HasFatalFailure())
            return;
        data.copyBundled("definitions");
        ASSERT_TRUE(PersistableFactory::instance()->restore<HealthBar>("ui/healthBar", bar)) << graphics.trace();
        ASSERT_TRUE(bar->progressBar && bar->background && bar->maxHp && bar->timeToLive);
        bar->update(0.0f, screen);
    }

    // One frame, so that posted lifecycle events (the End of a close) complete.
    void frame() { bar->update(0.0f, screen); }

    std::shared_ptr<HealthBar> bar;
};

TEST_F(HealthBarTest, RestoredWithItsPartsInOrderAndTheTimeToLiveBoxClosed)
{
    std::vector<std::shared_ptr<Window>> children(bar->getChildren().begin(), bar->getChildren().end());
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children[0], bar->background);
    EXPECT_EQ(children[1], bar->progressBar);
    EXPECT_EQ(children[2], bar->maxHp);
    EXPECT_EQ(children[3], bar->timeToLive);
    EXPECT_FALSE(bar->timeToLive->show);
    EXPECT_TRUE(bar->progressBar->show);
    EXPECT_FALSE(bar->showTimeToLive);
    EXPECT_TRUE(bar->icons.empty());
}

TEST_F(HealthBarTest, HitPointsSizeTheBarAndWriteTheNumber)
{
    bar->progressBar->size = {75, 8};
    struct Case {
        int current, maximum, width;
    };
    // Truncated, as the bar's own layout does; a maximum of 0 shows an empty bar.
    for (const Case& c : std::vector<Case>{{100, 100, 75}, {50, 100, 37}, {49, 100, 36}, {0, 100, 0}, {7, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.current) + "/" + std::to_string(c.maximum));
        bar->setHitPoints(c.current, c.maximum);
        EXPECT_EQ(bar->progressBar->bar->size.x, c.width);
        EXPECT_EQ(bar->progressBar->bar->size.y, 8);
        EXPECT_EQ(bar->maxHp->text, std::to_string(c.current));
    }
    bar->setHitPointsText(150);
    EXPECT_EQ(bar->maxHp->text, "150");
    bar->setTimeToLive(3);
    EXPECT_EQ(bar->timeToLive->textControl->text, "3");
    EXPECT_FALSE(bar->timeToLive->show); // showing the box is the owner's step
}

TEST_F(HealthBarTest, BuffIconsStandInARowAboveTheBar)
{
    bar->showBuffs({"hero", "nosuchbuff", "armorUp"});
    ASSERT_EQ(bar->icons.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bar->icons[i]->position, Vector2i(static_cast<int>(i) * 24, -24));
        EXPECT_EQ(bar->icons[i]->size, Vector2i(24, 24));
        EXPECT_TRUE(bar->icons[i]->clickThrough);
        EXPECT_EQ(bar->icons[i]->getParent(), bar.get());
    }
    // Each icon has its own copy of the look; a name without one keeps its place, empty.
    auto hero = std::dynamic_pointer_cast<WindowColor>(bar->icons[0]->visual);
    ASSERT_TRUE(hero);
    EXPECT_NE(hero, bar->visuals.at("hero"));
    EXPECT_FALSE(bar->icons[1]->visual);
    EXPECT_TRUE(bar->icons[2]->visual);
    EXPECT_FALSE(bar->timeToLive->show);

    // A new row replaces the old one, whose icons close and leave the bar.
    const std::vector<std::shared_ptr<Window>> old = bar->icons;
    bar->openTimeToLive();
    bar->showBuffs({"veteran"});
    ASSERT_EQ(bar->icons.size(), 1u);
    frame();
    frame();
    for (const auto& icon : old) {
        EXPECT_TRUE(icon->removed);
        EXPECT_EQ(std::count(bar->getChildren().begin(), bar->getChildren().end(), icon), 0);
    }
    EXPECT_TRUE(bar->timeToLive->show);
    EXPECT_EQ(bar->timeToLive->position, Vector2i(24, -24));

    // No buffs: the time-to-live box moves to the start of the row.
    bar->showBuffs({});
    frame();
    EXPECT_TRUE(bar->icons.empty());
    EXPECT_TRUE(bar->timeToLive->show);
    EXPECT_EQ(bar->timeToLive->position, Vector2i(0, -24));
}

TEST_F(HealthBarTest, HideAllLeavesIconsAndTheTimeToLiveBox)
{
    bar->openTimeToLive();
    bar->showBuffs({"hero"});
    bar->hideAll();
    frame();
    EXPECT_FALSE(bar->progressBar->show);
    EXPECT_FALSE(bar->background->show);
    EXPECT_FALSE(bar->maxHp->show);
    EXPECT_TRUE(bar->timeToLive->show);
    ASSERT_EQ(bar->icons.size(), 1u);
    EXPECT_TRUE(bar->icons[0]->show);
}

} // namespace
} // namespace vx
