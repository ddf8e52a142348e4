// The task bar in the client on the screen bench after a login on the loopback game server: its
// tabs and their layout, the global chat, the chat rooms the server adds the player to (named
// after the other member, flashing while hidden, killed), the full-screen switch and the options.
#include "TaskBarBench.h"
#include "app/DisplaySettings.h"
#include "app/screens/ChatControl.h"
#include "app/screens/OptionsDlg.h"
#include "app/screens/PlayerFinder.h"
#include "tessera/SocketConductor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace vx;
using namespace vx::test;

namespace {

constexpr uint8_t f12Key = 0x58;

// The bench is a base class, so the tests use `bar`, tab() or settle() without a prefix. Every
// test starts with the player logged in and the bar open.
class TaskBarTest : public ::testing::Test, protected TaskBarBench {
protected:
    void SetUp() override { ASSERT_TRUE(start()) << bench.failure() << "\n" << bench.trace(); }
};

TEST_F(TaskBarTest, AfterTheLoginTheBarHoldsOnlyThePlayerFinderAtItsRightEdge)
{
    ASSERT_EQ(bar->tasks.size(), 1u);
    const std::shared_ptr<TaskWindow> finderTab = bar->tasks[0];
    EXPECT_EQ(finderTab->getText(), "Player Finder");
    EXPECT_TRUE(finderTab->tracksWindowName) << "the title follows the window";
    // The cast gives null for a window of another class, so the ASSERT checks the class and
    // protects the lines below at once.
    const auto finder = std::dynamic_pointer_cast<PlayerFinder>(finderTab->getWindow());
    ASSERT_NE(finder, nullptr);
    EXPECT_EQ(finder->name, "Player Finder");
    EXPECT_EQ(finder->layer, WindowLayer::system);
    EXPECT_FALSE(finder->show) << "hidden until its tab shows it";
    EXPECT_EQ(finderTab->layer, WindowLayer::system);
    // fittedWidth gives -1 when the tab has no label or no font, so this also fails for a tab that
    // cannot measure its text.
    EXPECT_EQ(finderTab->size.x, fittedWidth(*finderTab));
    EXPECT_EQ(bar->absoluteRect.right, 1024);
    EXPECT_EQ(finderTab->absoluteRect.right, bar->absoluteRect.right);
    EXPECT_EQ(finderTab->absoluteRect.top, bar->absoluteRect.top);
    EXPECT_EQ(TaskBar::current(), bar);
    ASSERT_NE(bar->toggleFullscreen, nullptr);
    EXPECT_EQ(bar->toggleFullscreen->getText(), "Fullscreen (F12)");
}

TEST_F(TaskBarTest, TabsLineUpLeftwardsFromTheRightEdgeAndAShortTextTakesTheLeastWidth)
{
    bar->addTask("ab", false, true, std::make_shared<Window>());
    ASSERT_EQ(bar->tasks.size(), 2u);
    const std::shared_ptr<TaskWindow> shortTab = bar->tasks[1];
    // "ab" measures less than 44, so the lower limit decides the width and only the margins are
    // added to it.
    EXPECT_EQ(shortTab->size.x, 44 + 2 * shortTab->margin);
    EXPECT_GT(shortTab->margin, 0);

    // Widths are set by hand so that the places do not depend on the font. The first tab starts at
    // 800 - 100 = 700, the second at 700 - 2 - 60 = 638.
    bar->size.x = 800;
    bar->tasks[0]->size.x = 100;
    shortTab->size.x = 60;
    // The expected 638 rests on this spacing, so a changed definition stops the test here with a
    // plain reason.
    ASSERT_EQ(bar->spacing, 2);
    bar->layoutTasks();
    EXPECT_EQ(bar->tasks[0]->position.x, 700);
    EXPECT_EQ(shortTab->position.x, 638);
    EXPECT_EQ(shortTab->position.y, 0);
}

TEST_F(TaskBarTest, TheGlobalChatOpensOnceJoinsItsRoomAndKeepsItsTitle)
{
    ASSERT_TRUE(bench.click("taskbar/globalChat"));
    ASSERT_TRUE(waitServed("JoinChat", 1)) << bench.trace();
    // Room 9 is the global chat room of the bench's login.
    EXPECT_EQ(bench.server()->requestsOf("JoinChat")[0].intParam(0), 9);
    const std::shared_ptr<TaskWindow> globalTab = tab("global chat");
    ASSERT_NE(globalTab, nullptr);
    EXPECT_FALSE(globalTab->tracksWindowName);
    const auto window = std::dynamic_pointer_cast<ImChatControl>(globalTab->getWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->joined);
    EXPECT_EQ(window->layer, WindowLayer::system);
    ASSERT_NE(window->chatView(), nullptr);
    EXPECT_EQ(window->chatView()->roomId(), 9);

    // A second click does nothing.
    ASSERT_TRUE(bench.click("taskbar/globalChat"));
    // The marker is itself a JoinChat and is sent after the click. Once it is answered, a join
    // caused by the second click would have been counted too, making 3 instead of 2.
    ASSERT_TRUE(settle());
    EXPECT_EQ(served("JoinChat"), 2u) << "the first join and the marker";
    EXPECT_EQ(bar->tasks.size(), 2u);
    EXPECT_EQ(bench.shown<ImChatControl>().size(), 1u);

    // The room's members rename the window; the fixed title stays, left of the finder's tab.
    pushMembers(9, {{500, "Ann"}, {bob, "Bob"}, {502, "Cy"}});
    // The window is named after Bob, the first member in the list who is not Ann herself, although
    // Cy is there as well.
    ASSERT_TRUE(bench.stepUntil([&] { return window->name == "Bob"; })) << bench.trace();
    // Gives the tab two frames in which it could wrongly take over the window's new name.
    bench.step(2);
    EXPECT_EQ(globalTab->getText(), "global chat");
    EXPECT_EQ(globalTab->name, "global chat");
    // The tab ends one spacing to the left of the finder's tab, so its left edge is the finder's
    // minus the spacing and its own width.
    EXPECT_EQ(globalTab->position.x, bar->tasks[0]->position.x - bar->spacing - globalTab->size.x);
}

TEST_F(TaskBarTest, ARoomTheServerAddsThePlayerToGetsAYellowTabNamedAfterTheOtherMember)
{
    const auto window = addedToChat(88);
    ASSERT_NE(window, nullptr) << bench.trace();
    // The tab may be on the bar before the server has read the join, so the request is waited for
    // separately.
    ASSERT_TRUE(waitServed("JoinChat", 1));
    EXPECT_EQ(bench.server()->requestsOf("JoinChat")[0].intParam(0), 88);
    const std::shared_ptr<TaskWindow> chatTab = bar->tasks[1];
    EXPECT_EQ(chatTab->getText(), "chat");
    EXPECT_TRUE(chatTab->tracksWindowName);
    EXPECT_TRUE(window->joined);
    // Taken before the rename. The finder must not move: the chat tab grows to the left, with its
    // right edge one spacing away from this place.
    const int finderLeft = bar->tasks[0]->position.x;

    // The member list names the window, the tab takes the name, is refitted and laid out again.
    pushMembers(88, {{500, "Ann"}, {bob, "Bartholomew Longname"}});
    ASSERT_TRUE(bench.stepUntil([&] { return chatTab->getText() == "Bartholomew Longname"; })) << bench.trace();
    bench.step(1);
    EXPECT_EQ(window->name, "Bartholomew Longname");
    EXPECT_EQ(chatTab->size.x, fittedWidth(*chatTab));
    // Makes sure the long name is wider than the least width, or the fitted size above would prove
    // nothing about the text.
    EXPECT_GT(chatTab->size.x, 44 + 2 * chatTab->margin);
    EXPECT_EQ(chatTab->position.x, finderLeft - bar->spacing - chatTab->size.x);
}

TEST_F(TaskBarTest, LinesIntoAHiddenChatFlashItsTabAndTheMainWindowAndTheTabShowsItAgain)
{
    const auto window = chatWithBob(88);
    ASSERT_NE(window, nullptr) << bench.trace();
    const std::shared_ptr<TaskWindow> chatTab = tab("Bob");
    ASSERT_NE(chatTab, nullptr);

    // Minimised: hidden, still in the room and in the tree.
    ASSERT_TRUE(bench.click(part(*window, "minimize")));
    // The click alone does not promise that the window is hidden already, so frames run until it
    // is.
    ASSERT_TRUE(bench.stepUntil([&] { return !window->show; }));
    EXPECT_TRUE(window->joined);
    EXPECT_FALSE(window->isRemovedInTree());
    EXPECT_FALSE(chatTab->isFlashing());

    // The flashes are counted from here on, since earlier ones stay in the bench's record.
    size_t before = bench.flashes().size();
    pushLine(88, bob, "hello");
    const auto view = std::dynamic_pointer_cast<ChatControl>(window->chat);
    ASSERT_NE(view, nullptr);
    // The pushed line carries only the id 501; the log shows it with the name from the member
    // list. The newest line stands at the front, which is why "again" is looked for at the same
    // place later.
    ASSERT_TRUE(bench.stepUntil([&] { return !view->chatLog->lines.empty() && view->chatLog->lines.front().text == "Bob: hello"; }))
        << "lines still arrive in the hidden window\n" << bench.trace();
    bench.step(2);
    EXPECT_TRUE(chatTab->isFlashing());
    EXPECT_EQ(bench.flashes().size() - before, 2u) << "for the tab and for the window itself";

    // The tab shows the window and stops flashing.
    ASSERT_TRUE(bench.click(chatTab));
    bench.step(2);
    EXPECT_TRUE(window->isShownInTree());
    EXPECT_FALSE(chatTab->isFlashing());

    // Shown: only the main window flashes.
    before = bench.flashes().size();
    pushLine(88, bob, "again");
    ASSERT_TRUE(bench.stepUntil([&] { return view->chatLog->lines.front().text == "Bob: again"; }));
    bench.step(2);
    EXPECT_EQ(bench.flashes().size() - before, 1u);
    EXPECT_FALSE(chatTab->isFlashing());

    // A second click hides it again; the player stays in the room.
    ASSERT_TRUE(bench.click(chatTab));
    ASSERT_TRUE(bench.stepUntil([&] { return !window->show; }));
    // Waits for the marker so that the count of zero is final: a LeaveChat sent by the click would
    // have reached the server before it.
    ASSERT_TRUE(settle());
    EXPECT_EQ(served("LeaveChat"), 0u);
}

TEST_F(TaskBarTest, KillLeavesTheRoomOnceAndItsTabGoesWhileTheOthersStayInPlace)
{
    // Not const, because the test lets go of the window itself at the end.
    std::shared_ptr<ImChatControl> window = chatWithBob(88);
    ASSERT_NE(window, nullptr) << bench.trace();
    ASSERT_TRUE(bench.click("taskbar/globalChat"));
    const std::shared_ptr<TaskWindow> globalTab = tab("global chat");
    ASSERT_NE(globalTab, nullptr);
    ASSERT_EQ(bar->tasks.size(), 3u);
    // The global tab lies to the left of Bob's, so it would move right if removing Bob's tab laid
    // out the bar at once.
    const int globalX = globalTab->position.x;
    // The global chat opened over Bob's: its tab hides it.
    ASSERT_TRUE(bench.click("taskbar/global chat"));
    // Hidden first, so that it does not cover the kill button in Bob's window.
    ASSERT_TRUE(bench.stepUntil([&] { return !globalTab->getWindow()->show; }));

    ASSERT_TRUE(bench.click(part(*window, "kill")));
    ASSERT_TRUE(bench.stepUntil([&] { return bar->tasks.size() == 2; })) << bench.trace();
    // The tab can be gone before the server has read the request, so the marker is awaited before
    // LeaveChat is counted.
    ASSERT_TRUE(settle());
    ASSERT_EQ(served("LeaveChat"), 1u);
    EXPECT_EQ(bench.server()->requestsOf("LeaveChat")[0].intParam(0), 88);
    EXPECT_FALSE(window->joined);
    EXPECT_EQ(tab("Bob"), nullptr);
    EXPECT_EQ(globalTab->position.x, globalX) << "not moved before the next layout";

    // Its end afterwards sends nothing more.
    bench.step(3);
    // Drops the test's own reference to the killed window. Since `joined` is already false, its
    // end has no room to leave, and the count must stay at 1.
    window.reset();
    ASSERT_TRUE(settle());
    EXPECT_EQ(served("LeaveChat"), 1u);
}

TEST_F(TaskBarTest, AWindowNeverJoinedOrLeftWithoutAConnectionSendsNoLeave)
{
    // Never joined: neither "kill" nor its end sends.
    std::shared_ptr<ImChatControl> lonely = openImChatWindow(ImChatControl::definitionName);
    ASSERT_NE(lonely, nullptr);
    lonely->name = "lonely";
    // The window has a room number but was never marked as joined. The number alone must not be
    // enough to send a LeaveChat.
    lonely->chatView()->setRoomId(31);
    bench.step(2);
    ASSERT_TRUE(bench.click(part(*lonely, "kill")));
    bench.step(3);
    lonely.reset();

    // Joined, but the client's connection went first (at exit): nothing is sent, nothing traced.
    auto late = openImChatWindow(ImChatControl::definitionName);
    ASSERT_NE(late, nullptr);
    late->chatView()->setRoomId(32);
    // Set by hand, so that leaveRoom takes the path of a window that is in a room.
    late->joined = true;
    // This dispatcher stands on a conductor that was never connected, which plays the part of the
    // lost connection. The bench's own dispatcher is put back right after the call.
    ChatDispatcher::setInstance(std::make_shared<ChatDispatcher>(std::make_shared<SocketConductor>("localhost", 1)));
    // What the window's end runs.
    late->leaveRoom();
    ChatDispatcher::setInstance(dispatcher);
    // The window counts as out of the room even though nothing could be sent, so a later leave
    // would have nothing to do.
    EXPECT_FALSE(late->joined);
    EXPECT_FALSE(bench.traced("chat call not sent"));

    ASSERT_TRUE(settle());
    EXPECT_EQ(served("LeaveChat"), 0u);
}

TEST_F(TaskBarTest, TheFullScreenButtonSwitchesAndStoresTheChoiceWhileF12OnlySwitches)
{
    DisplaySettings& display = *DisplaySettings::instance();
    // The expected texts and stored values below assume a start in windowed mode.
    ASSERT_FALSE(display.fullScreen);
    ASSERT_TRUE(bench.click("taskbar/toggleFullscreen"));
    EXPECT_TRUE(display.fullScreen);
    // The button names the mode that a click would switch to, not the present one.
    EXPECT_EQ(bar->toggleFullscreen->getText(), "Windowed (F12)");
    // The label is looked up once and read again after the key press, so the text control itself
    // has to be updated along with the button's text.
    const auto label = std::dynamic_pointer_cast<TextControlDr>(bar->toggleFullscreen->getTextChild());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Windowed (F12)");
    ASSERT_EQ(bench.settings().count("fullscreen"), 1u);
    EXPECT_EQ(bench.settings().at("fullscreen").number, 1u);

    bench.press(f12Key);
    EXPECT_FALSE(display.fullScreen);
    EXPECT_EQ(bar->toggleFullscreen->getText(), "Fullscreen (F12)");
    EXPECT_EQ(label->text, "Fullscreen (F12)");
    EXPECT_EQ(bench.settings().at("fullscreen").number, 1u) << "the key does not store the choice";

    // Two clicks, as the mode is windowed but the stored value is still 1. The first goes to full
    // screen and stores 1 again; the second goes back and stores 0, which shows that the button
    // stores both choices.
    ASSERT_TRUE(bench.click("taskbar/toggleFullscreen"));
    ASSERT_TRUE(bench.click("taskbar/toggleFullscreen"));
    EXPECT_FALSE(display.fullScreen);
    EXPECT_EQ(bench.settings().at("fullscreen").number, 0u);
}

TEST_F(TaskBarTest, EachClickOnOptionsOpensANewOptionsDialog)
{
    ASSERT_TRUE(bench.click("taskbar/options"));
    ASSERT_TRUE(bench.click("taskbar/options"));
    const auto dialogs = bench.shown<OptionsDlg>();
    // Must stop the test when the count is wrong, as the lines below index both dialogs.
    ASSERT_EQ(dialogs.size(), 2u) << bench.trace();
    EXPECT_NE(dialogs[0], dialogs[1]);
    EXPECT_EQ(dialogs[0]->layer, WindowLayer::dialog);
}

} // namespace
