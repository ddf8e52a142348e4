// The mission briefing: paging and its buttons as tables on the restored panel, and the boot camp
// started as the home screen starts it, its six pages shown in order in the running client.
#include "MissionPages.h"
#include "app/screens/Briefing.h"
#include "app/screens/GameUi3.h"
#include "ui/WindowButton.h"
#include "ui/WindowCommandType.h"
#include "ui/WindowManager.h"
#include "ui/WindowTexture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

using Strings = std::vector<std::string>;

std::string pageShown(const Briefing& briefing)
{
    const auto page = std::dynamic_pointer_cast<WindowTexture>(briefing.visual);
    return page ? page->texture : "";
}

bool isEnabled(const std::shared_ptr<Window>& button)
{
    const auto windowButton = std::dynamic_pointer_cast<WindowButton>(button);
    return windowButton && windowButton->getState() != WindowButtonState::disabled;
}

class BriefingTest : public MissionPagesTest {
protected:
    std::shared_ptr<Briefing> restoreBriefing()
    {
        std::shared_ptr<Briefing> briefing;
        EXPECT_TRUE(PersistableFactory::instance()->restore("ui/main/briefing", briefing)) << bench.trace();
        return briefing;
    }
};

} // namespace

TEST_F(BriefingTest, PagingButtonsAreOnWhereThereIsAPageToTurnTo)
{
    const struct {
        const char* name;
        size_t pages;
        Strings clicks;
        int index;
        bool previousOn;
        bool nextOn;
    } cases[] = {
        {"first of six", 6, {}, 0, false, true},
        {"sixth of six", 6, {"next", "next", "next", "next", "next"}, 5, true, false},
        {"next twice, previous once", 6, {"next", "next", "previous"}, 1, true, true},
        {"a single page", 1, {}, 0, false, false},
    };
    for (const auto& c : cases) {
        const auto briefing = restoreBriefing();
        ASSERT_TRUE(briefing && briefing->previous && briefing->next && briefing->briefingClose);
        auto parent = std::make_shared<PassedCommands>();
        parent->addChild(false, briefing);
        for (size_t k = 1; k <= c.pages; ++k)
            briefing->pages.push_back("page" + std::to_string(k) + ".png");
        briefing->pageIndex = 0;
        briefing->showPage();
        for (const auto& click : c.clicks)
            briefing->onCommand(WindowCommandType::click, click);
        EXPECT_EQ(briefing->pageIndex, c.index) << c.name;
        EXPECT_EQ(pageShown(*briefing), "page" + std::to_string(c.index + 1) + ".png") << c.name;
        EXPECT_EQ(isEnabled(briefing->previous), c.previousOn) << c.name;
        EXPECT_EQ(isEnabled(briefing->next), c.nextOn) << c.name;
        EXPECT_TRUE(parent->seen.empty()) << c.name << ": paging stays in the panel";

        // Keys from the paging buttons and the close button's click go to the parent alone.
        briefing->onCommand(WindowCommandType::enter, "next");
        briefing->onCommand(WindowCommandType::escape, "previous");
        briefing->onCommand(WindowCommandType::click, "briefingClose");
        EXPECT_EQ(briefing->pageIndex, c.index) << c.name;
        EXPECT_EQ(parent->seen, (std::vector<std::pair<int, std::string>>{{WindowCommandType::enter, "next"},
                                    {WindowCommandType::escape, "previous"}, {WindowCommandType::click, "briefingClose"}}))
            << c.name;
    }
}

TEST_F(BriefingTest, TheBootCampShowsItsSixPagesInOrderAndMinimisesKeepingThePage)
{
    ASSERT_TRUE(LocalServer::instance()->startMission(0, playedBootCamp, false)) << bench.trace();
    GameUi3* root = GameFlowState::instance()->rootScreen.get();
    ASSERT_TRUE(root && root->briefing);
    // Shown once the loading of the game is over.
    ASSERT_TRUE(bench.stepUntil([&] { return bench.isShown("briefing"); }, 600, 0.1f)) << bench.trace();
    Briefing& briefing = *root->briefing;
    ASSERT_TRUE(bench.isShown("briefing"));
    EXPECT_EQ(root->briefingState, BriefingState::Open);

    // Each page a 1024 x 1024 texture of which the panel shows its own size.
    const auto page = std::dynamic_pointer_cast<WindowTexture>(briefing.visual);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->dim, (Vector2i{1024, 1024}));
    EXPECT_EQ(page->position, (Vector2i{0, 0}));
    EXPECT_EQ(page->sourceEnd, briefing.size);

    // The map's title dialog holds the input over the game: it stands above the briefing, which
    // is no question, and is answered first.
    WindowManager& windows = *WindowManager::instance();
    ASSERT_TRUE(bench.stepUntil([&] { return !windows.modalStack().empty(); }, 100, 0.1f)) << bench.trace();
    const std::shared_ptr<Window> title = windows.modalStack().back();
    std::shared_ptr<Window> close;
    ASSERT_TRUE(title->findDescendant("close", close));
    EXPECT_FALSE(bench.click("briefing/next")) << "the briefing answers over the title dialog";
    ASSERT_TRUE(bench.click(close)) << "the title dialog is covered";
    ASSERT_TRUE(bench.stepUntil([&] { return windows.modalStack().empty(); }, 100, 0.1f));

    Strings shown = {pageShown(briefing)};
    EXPECT_FALSE(isEnabled(briefing.previous));
    EXPECT_TRUE(isEnabled(briefing.next));
    for (int k = 0; k < 5; ++k) {
        ASSERT_TRUE(bench.click("briefing/next")) << k << "\n" << bench.trace();
        shown.push_back(pageShown(briefing));
    }
    EXPECT_EQ(shown, (Strings{"page1.png", "page2.png", "page3.png", "page4.png", "page5.png", "page6.png"}));
    EXPECT_TRUE(isEnabled(briefing.previous));
    EXPECT_FALSE(isEnabled(briefing.next));
    bench.click("briefing/next");
    EXPECT_EQ(briefing.pageIndex, 5) << "a disabled button turns no page";

    ASSERT_TRUE(bench.click("briefing/previous"));
    EXPECT_EQ(pageShown(briefing), "page5.png");
    ASSERT_TRUE(bench.click("briefing/briefingClose"));
    bench.step(3);
    EXPECT_EQ(root->briefingState, BriefingState::Minimized);
    EXPECT_FALSE(bench.isShown("briefing"));
    EXPECT_EQ(briefing.pageIndex, 4);
    // The button that brings it back takes the pointer anywhere on it, its caption and looks
    // included.
    const platform::Rect button = root->briefingBtn->absoluteRect;
    for (const auto& [x, y] : {std::pair{button.left + 2, button.top + 2}, std::pair{button.right - 2, button.bottom - 2},
             std::pair{(button.left + button.right) / 2, (button.top + button.bottom) / 2}}) {
        bench.moveTo(x, y);
        EXPECT_EQ(WindowManager::instance()->mouseOver(), root->briefingBtn) << x << "," << y;
    }
    ASSERT_TRUE(bench.click("briefingBtn")) << bench.trace();
    bench.step(3);
    EXPECT_EQ(root->briefingState, BriefingState::Open);
    EXPECT_TRUE(bench.isShown("briefing"));
    EXPECT_EQ(pageShown(briefing), "page5.png");
}
