// The health bar restored from the shipped "ui/healthBar": its parts, the hit-point bar and
// number, the buff icon row and the time-to-live box; a copy of a restored bar (as the unit
// displays make them) behaves as a restored one.
#include "game/HealthBar.h"

#include "brask/io/PersistableFactory.h"
#include "ui/HeadlessTextTest.h"
#include "ui/WindowColor.h"
#include "ui/WindowManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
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
    auto hero = std::dynamic_pointer_cast<WindowVisual>(bar->icons[0]->visual);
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

// What a caller sees of a window and its subtree, one line per window, children indented: class,
// name, shown and removed state, place, size, rectangle, text, look and controllers.
void describe(const Window& window, std::ostringstream& out, int depth = 0)
{
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << window.getClassName() << " \"" << window.name << "\""
        << (window.show ? " shown" : " hidden") << (window.removed ? " removed" : "") << " at " << window.position.x
        << "," << window.position.y << " size " << window.size.x << "x" << window.size.y << " rect "
        << window.absoluteRect.left << "," << window.absoluteRect.top << "," << window.absoluteRect.right << ","
        << window.absoluteRect.bottom << " alpha " << window.alpha << " controllers " << window.getControllers().size();
    if (const auto* text = dynamic_cast<const TextControl*>(&window))
        out << " text \"" << text->text << "\"";
    if (window.visual) {
        out << " visual " << window.visual->getClassName();
        if (const auto* colour = dynamic_cast<const WindowColor*>(window.visual.get()))
            out << " " << colour->color.x << "," << colour->color.y << "," << colour->color.z << "," << colour->color.w;
    }
    out << "\n";
    for (const auto& child : window.getChildren())
        describe(*child, out, depth + 1);
}

std::string describe(const Window& window)
{
    std::ostringstream out;
    describe(window, out);
    return out.str();
}

// Every window of the subtree, the root first.
void collect(const std::shared_ptr<Window>& window, std::vector<std::shared_ptr<Window>>& out)
{
    out.push_back(window);
    for (const auto& child : window->getChildren())
        collect(child, out);
}

// The copy owns every window of its tree, each linked to its own parent, with its own visual on
// the window manager's quad; nothing of it is the source's.
void expectOwnTree(const std::shared_ptr<Window>& copy, const std::shared_ptr<Window>& source)
{
    std::vector<std::shared_ptr<Window>> copied;
    std::vector<std::shared_ptr<Window>> original;
    collect(copy, copied);
    collect(source, original);
    for (size_t i = 0; i < copied.size(); ++i) {
        SCOPED_TRACE(copied[i]->name);
        EXPECT_EQ(std::count(original.begin(), original.end(), copied[i]), 0);
        for (const auto& child : copied[i]->getChildren())
            EXPECT_EQ(child->getParent(), copied[i].get());
        if (!copied[i]->visual)
            continue;
        for (const auto& window : original)
            EXPECT_NE(copied[i]->visual, window->visual);
        EXPECT_EQ(copied[i]->visual->vertexBuffer, WindowManager::instance()->quad());
    }
}

TEST_F(HealthBarTest, ACopyOfARestoredBarBehavesAsARestoredOne)
{
    std::shared_ptr<HealthBar> prototype;
    ASSERT_TRUE(PersistableFactory::instance()->restore<HealthBar>("ui/healthBar", prototype));
    const std::string untouched = describe(*prototype);

    struct Case {
        const char* what;
        std::function<void(HealthBar&)> apply;
    };
    const Case cases[] = {
        {"nothing", [](HealthBar&) {}},
        {"hit points", [](HealthBar& b) { b.setHitPoints(37, 100); }},
        {"buffs", [](HealthBar& b) { b.showBuffs({"hero", "nosuchbuff", "armorUp"}); }},
        {"hidden parts", [](HealthBar& b) { b.hideAll(); }},
        {"time to live",
            [](HealthBar& b) {
                b.openTimeToLive();
                b.setTimeToLive(3);
                b.showBuffs({"veteran"});
            }},
        {"closed", [](HealthBar& b) { b.setShown(false, false); }},
        {"moved", [](HealthBar& b) {
             b.position = {120, 80};
             b.resetTransform();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<HealthBar> restored;
        ASSERT_TRUE(PersistableFactory::instance()->restore<HealthBar>("ui/healthBar", restored));
        auto copy = std::dynamic_pointer_cast<HealthBar>(std::shared_ptr<Persistable>(prototype->clone()));
        ASSERT_TRUE(copy);
        EXPECT_EQ(describe(*copy), describe(*restored)) << "as made";
        for (const auto& made : {restored, copy}) {
            made->update(0.0f, screen);
            c.apply(*made);
            made->update(0.0f, screen);
            made->update(0.0f, screen);
        }
        EXPECT_EQ(describe(*copy), describe(*restored));
        EXPECT_EQ(copy->icons.size(), restored->icons.size());
        expectOwnTree(copy, prototype);
        // The number draws into a texture of its own.
        ASSERT_TRUE(copy->maxHp->textureVisual);
        EXPECT_EQ(copy->maxHp->visual, copy->maxHp->textureVisual);
        EXPECT_NE(copy->maxHp->textureVisual, prototype->maxHp->textureVisual);
        EXPECT_EQ(describe(*prototype), untouched) << "the source never changes";
    }
}

TEST_F(HealthBarTest, ACopyTakesTheIconsAndTheTimeToLiveBoxOfItsSource)
{
    bar->openTimeToLive();
    bar->setTimeToLive(4);
    bar->showBuffs({"hero", "marked"});
    bar->setHitPoints(20, 80);
    frame();
    auto copy = std::dynamic_pointer_cast<HealthBar>(std::shared_ptr<Persistable>(bar->clone()));
    ASSERT_TRUE(copy);
    copy->update(0.0f, screen);
    EXPECT_EQ(describe(*copy), describe(*bar));
    ASSERT_EQ(copy->icons.size(), 2u);
    expectOwnTree(copy, bar);
    EXPECT_TRUE(copy->showTimeToLive);

    // The copy goes its own way.
    copy->showBuffs({});
    copy->setHitPoints(80, 80);
    frame();
    copy->update(0.0f, screen);
    EXPECT_EQ(bar->icons.size(), 2u);
    EXPECT_EQ(bar->maxHp->text, "20");
    EXPECT_EQ(bar->progressBar->bar->size.x, bar->progressBar->size.x / 4);
    EXPECT_EQ(copy->maxHp->text, "80");
    EXPECT_EQ(copy->timeToLive->position, Vector2i(0, -24));
}

} // namespace
} // namespace vx
