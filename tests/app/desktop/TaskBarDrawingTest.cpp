// The task bar and its windows drawn by the running client on Mesa (SDL's offscreen driver),
// through the screen bench after a login on the loopback game server: the bar with three tabs
// (the blue finder's, the yellow global chat's and a private chat's), the player finder with its
// rows, and the options dialog with its knobs. Each picture is written to the test-output folder.
#include "../screens/TaskBarBench.h"
#include "ScreenDrawingTest.h"
#include "app/screens/OptionsDlg.h"
#include "app/screens/PlayerFinder.h"
#include "audio/SoundManager.h"
#include "support/DrawingTest.h"
#include "ui/WindowColor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vx {
namespace taskBarDrawingTest {

using test::argbOf;
namespace wire = test::wire;

// The colour of a window's look (a plain colour) as 0xRRGGBB at full alpha.
uint32_t rgbOf(const std::shared_ptr<Window>& look)
{
    const auto colour = look ? std::dynamic_pointer_cast<WindowColor>(look->visual) : nullptr;
    return colour ? argbOf(colour->color) & 0xFFFFFFu : 0xFFFFFFFFu;
}

class TaskBarDrawingTest : public test::DrawingTest, protected test::TaskBarBench {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(start()) << bench.failure() << "\n" << bench.trace();
    }
    // The windows hold device objects: they go before the device.
    void TearDown() override
    {
        bench.stop();
        DrawingTest::TearDown();
    }

    // The tab's normal look 3 px inside its top left corner (clear of the text, which keeps a
    // margin), and its text's ink.
    void expectTab(const TaskWindow& tab, const std::string& definition)
    {
        SCOPED_TRACE(tab.getText());
        std::shared_ptr<TaskWindow> plain;
        ASSERT_TRUE(PersistableFactory::instance()->restore(definition, plain) && plain);
        std::shared_ptr<Window> enabled;
        ASSERT_TRUE(plain->findDescendant("enabled", enabled));
        const platform::Rect& r = tab.absoluteRect;
        bench.expectColour(r.left + 3, r.top + 3, rgbOf(enabled), 12);
        bench.expectColour(r.right - 4, r.bottom - 4, rgbOf(enabled), 12);
        bench.expectInk(tab, 30);
    }
};

TEST_F(TaskBarDrawingTest, TheBarShowsItsButtonsAndThreeTabsInTheirColours)
{
    ASSERT_NE(chatWithBob(88), nullptr) << bench.trace();
    ASSERT_TRUE(bench.click("taskbar/globalChat"));
    ASSERT_EQ(bar->tasks.size(), 3u);
    // The chat windows out of the way: the picture is of the bar.
    for (const auto& tab : bar->tasks) {
        if (tab->getWindow()->show) {
            ASSERT_TRUE(bench.click(tab));
        }
    }
    // The mouse off the bar, or the last tab clicked shows its hover look.
    bench.moveTo(512, 400);
    bench.step(10);
    bench.screenshot("TaskBar_threeTabs");

    const auto finderTab = tab("Player Finder");
    const auto globalTab = tab("global chat");
    const auto bobTab = tab("Bob");
    ASSERT_TRUE(finderTab && globalTab && bobTab);
    expectTab(*finderTab, TaskBar::blueTabDefinition);
    expectTab(*globalTab, TaskBar::yellowTabDefinition);
    expectTab(*bobTab, TaskBar::yellowTabDefinition);
    // Right to left in the order they were added, the spacing between them showing the strip.
    EXPECT_EQ(finderTab->absoluteRect.right, 1024);
    EXPECT_EQ(bobTab->absoluteRect.right, finderTab->absoluteRect.left - bar->spacing);
    EXPECT_EQ(globalTab->absoluteRect.right, bobTab->absoluteRect.left - bar->spacing);
    bench.expectColour(finderTab->absoluteRect.left - 1, finderTab->absoluteRect.top + 3, rgbOf(bench.find("taskbarPanel")), 12);

    for (const char* button : {"toggleFullscreen", "globalChat", "options"})
        bench.expectInk(*bench.find(std::string("taskbar/") + button), 30);
}

// The global chat window says what it is in its header, and the line the player types into is
// drawn below the room's log before anything is typed.
TEST_F(TaskBarDrawingTest, TheGlobalChatWindowShowsItsTitleAndItsEntryLine)
{
    ASSERT_TRUE(bench.click("taskbar/globalChat"));
    const auto globalTab = tab("global chat");
    ASSERT_TRUE(globalTab);
    const auto window = globalTab->getWindow();
    ASSERT_TRUE(window && window->isShownInTree());
    std::shared_ptr<Window> header;
    std::shared_ptr<Window> minimize;
    std::shared_ptr<Window> panel;
    std::shared_ptr<Window> edit;
    ASSERT_TRUE(window->findDescendant("header", header) && window->findDescendant("minimize", minimize) &&
        window->findDescendant("chat", panel) && panel->findDescendant("edit", edit));
    bench.moveTo(20, 400);
    bench.step(10);
    const Image& picture = bench.screenshot("TaskBar_globalChat");
    ASSERT_GT(picture.width, 0);
    // Pixels of the rectangle further than `tolerance` from the colour in some channel.
    const auto unlike = [&](const platform::Rect& r, uint32_t rgb, int tolerance) {
        const int all = std::max(r.right - r.left, 0) * std::max(r.bottom - r.top, 0);
        return all - bench.pixelsNear(r, rgb, tolerance);
    };

    // The title: ink on the header, left of its buttons.
    const platform::Rect& h = header->absoluteRect;
    EXPECT_GE(unlike({h.left + 2, h.top + 2, minimize->absoluteRect.left - 2, h.bottom - 2}, rgbOf(header), 40), 60)
        << "no title in the header";
    // The entry line: its own backdrop across its rectangle, apart from the panel's colour.
    const platform::Rect& e = edit->absoluteRect;
    const int area = (e.right - e.left) * (e.bottom - e.top);
    EXPECT_GE(unlike(e, rgbOf(panel), 6), area * 8 / 10) << "the entry line is not drawn";
}

TEST_F(TaskBarDrawingTest, ThePlayerFinderListsThePlayersAndTheSelectedName)
{
    ASSERT_TRUE(bench.click("taskbar/Player Finder"));
    ASSERT_TRUE(waitServed("SubscribeToPlayerOnline", 1)) << bench.trace();
    const auto finder = std::dynamic_pointer_cast<PlayerFinder>(bar->tasks.at(0)->getWindow());
    ASSERT_NE(finder, nullptr);
    bench.server()->pushValue("PlayerOnline",
        wire::st({{"full", wire::b(true)},
            {"add", wire::arr({wire::arr({wire::i(501), wire::s("Bob")}), wire::arr({wire::i(500), wire::s("Ann")}),
                        wire::arr({wire::i(502), wire::s("Cyrus")})})}}));
    ASSERT_TRUE(bench.stepUntil([&] { return finder->players->getRows().size() == 3; })) << bench.trace();
    ASSERT_TRUE(bench.click("Player Finder/players/1"));
    bench.step(3);
    bench.screenshot("TaskBar_playerFinder");

    EXPECT_EQ(finder->playername->text, "Bob");
    bench.expectInk(*finder->playername, 30);
    const auto& cells = finder->players->getRowCells();
    ASSERT_GE(cells.size(), 4u);
    for (size_t slot = 0; slot < 3; ++slot)
        EXPECT_GT(bench.inkCount(*cells[slot].at(0)), 20) << "row " << slot;
    EXPECT_EQ(bench.inkCount(*cells[3].at(0)), 0) << "no fourth player";
    // The selected row under its highlight, the buttons in their looks.
    const platform::Rect& box = finder->absoluteRect;
    bench.expectColour(box.left + 5, box.bottom - 5, rgbOf(finder), 12);
    for (const char* button : {"message", "stats", "close"})
        bench.expectInk(*bench.find(std::string("Player Finder/") + button), 30);
}

TEST_F(TaskBarDrawingTest, TheOptionsDialogDrawsTheMusicKnobAtItsVolume)
{
    SoundManager& sounds = *SoundManager::instance();
    sounds.setUserVolume(SoundCategory::Music, 0.5f);
    ASSERT_TRUE(bench.click("taskbar/options"));
    const auto dialogs = bench.shown<OptionsDlg>();
    ASSERT_EQ(dialogs.size(), 1u) << bench.trace();
    const auto dialog = dialogs.front();
    bench.step(3);
    bench.screenshot("TaskBar_options");
    sounds.setUserVolume(SoundCategory::Music, 1.0f);

    const auto& track = dialog->musicVolume->trackWindow;
    const auto& knob = track->sliderWindow;
    ASSERT_EQ(knob->position.x, 90);
    const platform::Rect& t = track->absoluteRect;
    const int middleY = (t.top + t.bottom) / 2;
    bench.expectColour(t.left + 90 + 10, middleY, rgbOf(knob), 12);
    bench.expectColour(t.left + 90 + 2, middleY, rgbOf(knob), 12);
    bench.expectColour(t.left + 90 - 3, middleY, rgbOf(track), 12);
    bench.expectColour(t.left + 90 + 23, middleY, rgbOf(track), 12);
    bench.expectInk(*dialog->replay2x, 30);
    bench.expectInk(*bench.find("optionsDlg/close"), 30);
    bench.expectInk(*bench.find("optionsDlg/title"), 30);
}

} // namespace taskBarDrawingTest
} // namespace vx
