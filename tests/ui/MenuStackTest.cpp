#include "UiTestTypes.h"

#include "support/DataFolder.h"
#include "support/PlatformGuard.h"
#include "ui/MenuStack.h"
#include "ui/ScreenRect.h"
#include "ui/WindowManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

using namespace vx;
using namespace vx::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A stack over a window manager of its own, logging pages, and one page definition on disk.
class MenuStackTest : public ::testing::Test {
protected:
    MenuStackTest()
    {
        windows.setScreenRect({0, 0, 800, 600});
        guard.cursor().setPosition({5000, 5000}); // over no page
        data.write("definitions/ui/test/page.bpf", "A0\nobject LoggingPage { name = \"defined\"; }");
        data.write("definitions/ui/test/plain.bpf", "A0\nobject Window { name = \"plain\"; }");
    }

    std::shared_ptr<LoggingPage> page(const std::string& name)
    {
        auto p = std::make_shared<LoggingPage>();
        p->name = name;
        p->log = log;
        return p;
    }
    // The events pages ran, in order.
    std::vector<std::string> events()
    {
        std::vector<std::string> out;
        for (const auto& line : std::exchange(*log, {}))
            if (line.find(": event ") != std::string::npos)
                out.push_back(line);
        return out;
    }
    // One frame of the application: the menu stack, then the window tree.
    void frame()
    {
        stack.update();
        windows.update(0.1f);
    }
    std::vector<std::string> onStack() const
    {
        std::vector<std::string> out;
        for (const auto& p : stack.pages())
            out.push_back(p->name);
        return out;
    }
    std::vector<std::string> inTree() const
    {
        std::vector<std::string> out;
        for (const auto& w : windows.root()->getChildren())
            out.push_back(w->name);
        return out;
    }
    std::string trace() { return guard.debugOutput().text(); }

    PlatformGuard guard;
    DataFolder data;
    WindowManager windows;
    MenuStack stack{windows};
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
};

TEST_F(MenuStackTest, PushingClosesTheTopPageAndPoppingOpensItAgain)
{
    auto a = page("A");
    auto b = page("B");
    stack.push(a, WindowScope::session());
    EXPECT_THAT(events(), ElementsAre("A: event open"));
    stack.push(b, WindowScope::session());
    EXPECT_THAT(events(), ElementsAre("A: event close", "B: event open"));
    frame();
    EXPECT_THAT(events(), ElementsAre("A: event closeEnd", "B: event openEnd"));
    EXPECT_FALSE(a->show) << "hidden once its close ended";
    EXPECT_TRUE(b->show);
    EXPECT_THAT(onStack(), ElementsAre("A", "B"));
    EXPECT_THAT(inTree(), ElementsAre("A", "B"));

    stack.requestPop();
    EXPECT_TRUE(b->popRequested);
    frame();
    EXPECT_NE(trace().find("pop window B"), std::string::npos) << trace();
    EXPECT_THAT(onStack(), ElementsAre("A"));
    EXPECT_FALSE(b->popRequested);
    EXPECT_TRUE(a->show);
    // B leaves the tree at the update that runs its closeEnd; A opened again meanwhile.
    EXPECT_THAT(events(), ElementsAre("B: event close", "A: event open", "A: event openEnd", "B: event closeEnd"));
    EXPECT_THAT(inTree(), ElementsAre("A"));
    EXPECT_TRUE(b->removed);
}

TEST_F(MenuStackTest, RequestsOfThePageOnTopAreCarriedOutAtTheNextUpdate)
{
    auto a = page("A");
    stack.push(a, WindowScope::session());
    auto b = page("B");
    auto c = page("C");
    a->requestPush(b);
    a->requestPush(c);
    a->requestPush(std::shared_ptr<MenuBase>());
    EXPECT_EQ(a->requestedPage, c) << "the second wins, an empty page asks nothing";
    EXPECT_THAT(onStack(), ElementsAre("A"));
    frame();
    EXPECT_THAT(onStack(), ElementsAre("A", "C"));
    EXPECT_THAT(inTree(), ElementsAre("A", "C"));
    EXPECT_FALSE(a->pushRequested);
    EXPECT_EQ(a->requestedPage, nullptr);
    EXPECT_EQ(b->getParent(), nullptr) << "never shown";
    EXPECT_NE(trace().find("push window C"), std::string::npos) << trace();

    // A request of a covered page waits until it is on top again.
    a->popRequested = true;
    frame();
    EXPECT_THAT(onStack(), ElementsAre("A", "C"));
}

TEST_F(MenuStackTest, APushAndAPopInOneFramePopsAndNeverShowsTheOtherPage)
{
    auto a = page("A");
    auto b = page("B");
    stack.push(a, WindowScope::session());
    stack.push(b, WindowScope::session());
    auto c = page("C");
    b->requestPush(c);
    b->popRequested = true;
    frame();
    frame();
    EXPECT_THAT(onStack(), ElementsAre("A"));
    EXPECT_THAT(inTree(), ElementsAre("A"));
    EXPECT_EQ(c->getParent(), nullptr);
    EXPECT_THAT(events(), testing::Not(testing::Contains("C: event open")));
}

TEST_F(MenuStackTest, APopRequestedWhileAPushIsPendingPopsTheNewPage)
{
    auto a = page("A");
    stack.push(a, WindowScope::session());
    auto b = page("B");
    a->requestPush(b);
    stack.requestPop();
    EXPECT_THAT(onStack(), ElementsAre("A", "B")) << "the push happened first";
    EXPECT_TRUE(b->popRequested);
    EXPECT_FALSE(a->popRequested);
    frame();
    EXPECT_THAT(onStack(), ElementsAre("A"));
    EXPECT_TRUE(a->show);
}

TEST_F(MenuStackTest, TheSamePagePushedTwiceIsOnTheStackTwiceAndSurvivesOnePop)
{
    auto a = page("A");
    stack.push(a, WindowScope::session());
    events();
    stack.push(a, WindowScope::session());
    EXPECT_THAT(onStack(), ElementsAre("A", "A"));
    EXPECT_THAT(inTree(), ElementsAre("A"));
    frame();
    EXPECT_TRUE(a->show) << "closed and opened again";
    EXPECT_THAT(events(), ElementsAre("A: event close", "A: event open", "A: event openEnd"));

    // Popping the upper one leaves the page shown and in the tree for the lower one.
    stack.requestPop();
    frame();
    frame();
    EXPECT_THAT(onStack(), ElementsAre("A"));
    EXPECT_THAT(inTree(), ElementsAre("A"));
    EXPECT_TRUE(a->show);
    EXPECT_FALSE(a->removed);
}

TEST_F(MenuStackTest, PagesRequestedByDefinitionNameMustRestoreAsPages)
{
    auto a = page("A");
    stack.push(a, WindowScope::session());
    a->requestPush("ui/test/missing");
    EXPECT_FALSE(a->pushRequested);
    a->requestPush("ui/test/plain");
    EXPECT_FALSE(a->pushRequested) << "a plain window is no page";
    a->requestPush("ui/test/page");
    ASSERT_TRUE(a->pushRequested);
    const auto requested = a->requestedPage;
    a->requestPush("ui/test/missing");
    EXPECT_TRUE(a->pushRequested);
    EXPECT_EQ(a->requestedPage, requested) << "a failed restore keeps the earlier request";
    frame();
    EXPECT_THAT(onStack(), ElementsAre("A", "defined"));
}

// A page asked for by a page (its definition's button names it) belongs to what the asking page
// belongs to, whichever that is.
TEST_F(MenuStackTest, APageAskedForByAPageTakesItsScope)
{
    for (const WindowScope scope : {WindowScope::session(), WindowScope::game(), WindowScope::turn(2)}) {
        auto a = page("A");
        stack.push(a, scope);
        a->requestPush("ui/test/page");
        frame();
        ASSERT_THAT(onStack(), ElementsAre("A", "defined"));
        EXPECT_EQ(windows.scopeOf(*stack.pages().back()), scope);
        stack.requestPopThrough(a);
        frame();
        ASSERT_TRUE(stack.pages().empty());
    }
}

// Its scope is the one the asking page was pushed with, not what the tree says of it now: a page
// its turn's end closed in the frame it asked for another gives that one its turn, never the
// session's (which would outlive the turn).
TEST_F(MenuStackTest, APageAskedForByAPageClosedMeanwhileStillTakesItsScope)
{
    std::vector<WindowScope> told;
    windows.windowOpened = [&told](const std::shared_ptr<Window>&, const WindowScope& scope) { told.push_back(scope); };
    auto a = page("A");
    stack.push(a, WindowScope::turn(4));
    a->requestPush("ui/test/page");
    a->markRemoved(); // the turn ended: its windows were closed
    ASSERT_FALSE(windows.scopeOf(*a).has_value());
    frame();
    ASSERT_THAT(onStack(), ElementsAre("A", "defined"));
    EXPECT_EQ(windows.scopeOf(*stack.pages().back()), WindowScope::turn(4));
    EXPECT_THAT(told, ElementsAre(WindowScope::turn(4), WindowScope::turn(4))) << "the holder hears the turn's";
    windows.windowOpened = nullptr;
}

// A game's page goes with every page put over it (a deck page, a selector over that, with a push
// of its own pending) in one update: none of them shows on the way down, and the page under them
// is shown again. A page that is not on the stack asks for nothing.
TEST_F(MenuStackTest, PoppingThroughAPageTakesEveryPageAboveItInOneUpdate)
{
    auto home = page("home");
    auto game = page("game");
    auto deck = page("deck");
    auto selector = page("selector");
    for (const auto& p : {home, game, deck, selector})
        stack.push(p, WindowScope::session());
    frame();
    selector->requestPush(page("builder"));
    stack.requestPopThrough(page("elsewhere"));
    stack.requestPopThrough(nullptr);
    EXPECT_FALSE(home->popRequested || game->popRequested || deck->popRequested || selector->popRequested);
    events();

    stack.requestPopThrough(game);
    EXPECT_FALSE(home->popRequested);
    frame();
    EXPECT_THAT(onStack(), ElementsAre("home"));
    EXPECT_TRUE(home->show);
    for (const auto& gone : {game, deck, selector})
        EXPECT_FALSE(gone->popRequested || gone->pushRequested) << gone->name;
    frame();
    EXPECT_THAT(inTree(), ElementsAre("home"));
    const std::vector<std::string> ran = events();
    for (const char* neverShown : {"game: event open", "deck: event open", "builder: event open"})
        EXPECT_THAT(ran, testing::Not(testing::Contains(neverShown)));
    EXPECT_THAT(ran, testing::Contains("home: event open"));
}

TEST_F(MenuStackTest, AnEmptyStackDoesNothing)
{
    stack.update();
    stack.requestPop();
    stack.push(nullptr, WindowScope::session());
    EXPECT_THAT(stack.pages(), IsEmpty());
    EXPECT_THAT(inTree(), IsEmpty());
}

} // namespace

TEST_F(MenuStackTest, PagesAreLaidOutBelowAKeptTopStripWhereverTheirDefinitionsPlaceThem)
{
    // 800 x 600: one page of each vertical placement, the one underneath included.
    const auto filling = page("filling");
    filling->left = filling->right = filling->top = filling->bottom = 0;
    const auto centred = page("centred");
    centred->size = {200, 100};
    centred->vjustification = VJustification::center;
    const auto placed = page("placed");
    placed->position = {10, 0};
    placed->size = {300, 200};
    const auto footed = page("footed");
    footed->size = {300, 50};
    footed->bottom = 0;
    for (const auto& p : {filling, centred, placed})
        stack.push(p, WindowScope::session());
    frame();

    const struct {
        int32_t strip;
        platform::Rect filling, centred, placed;
    } steps[] = {
        {28, {0, 28, 800, 600}, {0, 264, 200, 364}, {10, 28, 310, 228}},
        {40, {0, 40, 800, 600}, {0, 270, 200, 370}, {10, 40, 310, 240}},
        {0, {0, 0, 800, 600}, {0, 250, 200, 350}, {10, 0, 310, 200}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.strip);
        stack.keepTopStrip(step.strip);
        frame();
        for (const auto& [shown, expected] : {std::pair{filling, step.filling}, std::pair{centred, step.centred},
                 std::pair{placed, step.placed}}) {
            const platform::Rect& r = shown->absoluteRect;
            EXPECT_EQ(std::tie(r.left, r.top, r.right, r.bottom),
                std::tie(expected.left, expected.top, expected.right, expected.bottom)) << shown->name;
        }
    }

    // A page pushed while the strip is kept starts below it; one held by the bottom stays there.
    stack.keepTopStrip(28);
    stack.push(footed, WindowScope::session());
    frame();
    EXPECT_EQ(footed->absoluteRect.bottom, 600);
    const auto late = page("late");
    stack.push(late, WindowScope::session());
    frame();
    EXPECT_EQ(late->absoluteRect.top, 28);
}
