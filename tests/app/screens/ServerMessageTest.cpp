/*
 * Opens server messages as windows and checks how long they stay, with time moved by hand. Each
 * test opens a window through ServerMessage::open, feeds frame times to the window manager's
 * update and asks closing() whether the window has ended. A closed window stays in the tree until
 * settle() is called, so its state can be read between the two. Further tests replace or remove
 * the definition file to see what open does without its control or without any definition.
 */
#include "app/AppWindowsTest.h"
#include "app/screens/ServerMessage.h"
#include "ui/WindowManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

using namespace vx;
using namespace vx::test;

namespace {

class ServerMessageTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(windows.start()); }

    // One frame of the window tree.
    static void frame(float seconds) { WindowManager::instance()->update(seconds); }
    // Either sign counts as closed: marked for removal or no longer shown. The tests thus do not
    // depend on which of the two the window uses.
    static bool closing(const ServerMessage& window) { return window.removeOnClose || !window.show; }

    AppWindows windows;
};

TEST_F(ServerMessageTest, APushedTextIsShownOnTheDialogLayerUntilFiveSecondsOfFramesHavePassed)
{
    const auto window = ServerMessage::open("The server restarts in 10 minutes.");
    ASSERT_NE(window, nullptr) << windows.trace();
    ASSERT_NE(window->message, nullptr);
    EXPECT_EQ(window->message->text, "The server restarts in 10 minutes.");
    // The text control has to hang below the window and the window directly below the root, or the
    // text would not be part of the tree that is drawn and updated.
    EXPECT_EQ(window->message->getParent(), window.get());
    EXPECT_EQ(window->getParent(), WindowManager::instance()->root().get());
    EXPECT_TRUE(window->show);
    EXPECT_FLOAT_EQ(window->alpha, 1.0f);
    EXPECT_EQ(window->layer, WindowLayer::dialog);

    // 0.5 s frames: the tenth update is the one at which 5 s have passed.
    for (int update = 1; update <= 9; ++update) {
        // Nine updates make 4.5 s, so the window must still be open after each of them.
        frame(0.5f);
        ASSERT_FALSE(closing(*window)) << "closed early, at update " << update;
    }
    // 0.5 has an exact binary form, so ten frames add up to exactly 5.0. The window closes on
    // reaching the time, not only on passing it.
    frame(0.5f);
    EXPECT_TRUE(closing(*window));
    windows.settle();
    EXPECT_TRUE(windows.shown<ServerMessage>().empty()) << "gone from the tree once closed";
}

TEST_F(ServerMessageTest, TheTimeIsFrameTimeWhateverTheFrameRate)
{
    // 1/60 s and 0.1 s frames add up to 5 s only up to rounding; neither may keep the window a
    // frame longer.
    for (const auto& [seconds, frames] : {std::pair{1.0f / 60.0f, 300}, std::pair{0.1f, 50}, std::pair{0.7f, 8}}) {
        // The frame count is the update at which the window must close. With 0.7 s frames seven
        // updates make 4.9 s and the eighth makes 5.6 s, so 8 is expected.
        const auto window = ServerMessage::open("tick");
        ASSERT_NE(window, nullptr);
        for (int update = 1; update < frames; ++update)
            frame(seconds);
        EXPECT_FALSE(closing(*window)) << seconds << " s frames";
        frame(seconds);
        EXPECT_TRUE(closing(*window)) << seconds << " s frames";
        // Takes the closed window out before the next frame length opens its own.
        windows.settle();
    }
}

TEST_F(ServerMessageTest, AWindowMadeWithNoTimeClosesAtItsFirstUpdate)
{
    // The second argument sets the time to stay. Even with zero the window is open when it is
    // returned, since only an update closes it.
    const auto window = ServerMessage::open("now", 0.0f);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(closing(*window));
    frame(0.016f);
    EXPECT_TRUE(closing(*window));
}

TEST_F(ServerMessageTest, EveryPushGetsItsOwnWindowWithItsOwnTime)
{
    // The first window is 2 s old when the others open. After 3 s more it has reached 5 s and
    // closes, while the other two are at 3 s and stay.
    const auto first = ServerMessage::open("one");
    frame(2.0f);
    const auto second = ServerMessage::open("two");
    const auto third = ServerMessage::open("three");
    ASSERT_TRUE(first && second && third);
    ASSERT_EQ(windows.shown<ServerMessage>().size(), 3u);
    EXPECT_EQ(second->message->text, "two");
    EXPECT_EQ(third->message->text, "three");
    EXPECT_NE(second->message, third->message) << "each window its own text control";

    frame(3.0f);
    EXPECT_TRUE(closing(*first));
    EXPECT_FALSE(closing(*second));
    EXPECT_FALSE(closing(*third));
    windows.settle();
    EXPECT_EQ(windows.shown<ServerMessage>().size(), 2u);
}

TEST_F(ServerMessageTest, OutsideTextIsShownAsItIsNeverAsAFormat)
{
    // The text holds conversions such as %s and %n with no arguments to match. It has to come out
    // character for character.
    const auto window = ServerMessage::open("100% sure: %s %n %d");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->message->text, "100% sure: %s %n %d");
}

TEST_F(ServerMessageTest, ADefinitionWithoutItsMessageControlIsTracedAndStillCloses)
{
    // Replaces the definition with one that has no children, so `message` stays null. The window
    // still opens, and the trace names it by the name given here, "bare".
    windows.data.write("definitions/ui/main/serverMessage.bp2",
        "A0\nobject ServerMessage { name = \"bare\"; size = vec2i(200, 40); }");
    const auto window = ServerMessage::open("lost words");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->message, nullptr);
    EXPECT_NE(windows.trace().find("server message bare has no \"message\" control"), std::string::npos)
        << windows.trace();
    // One long frame is enough to reach the whole time, and closing must not need the missing
    // control.
    frame(5.0f);
    EXPECT_TRUE(closing(*window));
}

TEST_F(ServerMessageTest, NoDefinitionNoWindow)
{
    std::filesystem::remove(windows.data.path() / "definitions/ui/main/serverMessage.bp2");
    EXPECT_EQ(ServerMessage::open("nowhere"), nullptr);
    EXPECT_TRUE(windows.shown<ServerMessage>().empty());
}

} // namespace
