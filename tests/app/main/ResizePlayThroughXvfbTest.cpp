// The client program as a player runs it on an X server (Xvfb, no window manager), driven by input
// alone through the X server's test extension: "--map outpost" played to turn editing by the
// pointer, a unit selected by a click (its ring turning), then F12 to a window, the window resized
// from outside smaller and then larger than it was, and F12 both ways again. The program runs on
// through all of it, its window at each size the X server gives it, and nothing the game asked of
// the X server was refused.
#include "support/PointerGame.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vx::test {
namespace resizePlayThroughXvfbTest {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int screenWidth = PointerGame::screenWidth;
constexpr int screenHeight = PointerGame::screenHeight;
// The player's headquarters once Space has brought the camera to it.
constexpr ScreenPlace headquarters{637, 830};

TEST(ResizePlayThroughXvfbTest, ARingTurnsThroughF12AndAWindowShrunkThenGrownAndTheGameRunsOn)
{
    if (!std::getenv("VX_XVFB"))
        GTEST_SKIP() << "runs under xvfb-run only";
    XServer x;
    ASSERT_TRUE(x.ready()) << "no X display or no test extension";
    TempDir folder;
    const fs::path here = fs::canonical(folder.path());
    PointerGame game(x, here);
    ASSERT_TRUE(game.started()) << game.error();
    const auto traced = [&] { return game.traced(); };
    const auto says = [&](const char* line) { return game.says(line); };
    ASSERT_EQ(game.reachTurnEditing(), "") << traced();
    const ::Window* const window = &*game.window;
    std::this_thread::sleep_for(8s);

    // The headquarters brought into view and selected: its ring turns from here on.
    x.press("space");
    std::this_thread::sleep_for(3s);
    x.click(headquarters);
    ASSERT_TRUE(waitFor([&] { return says("selected unit") || !game.process().running(); }, 30s)) << traced();
    std::this_thread::sleep_for(3s);
    ASSERT_TRUE(game.process().running()) << traced();

    // F12 to a window, which then shrinks and grows past its first size, and F12 both ways.
    x.press("F12");
    ASSERT_TRUE(waitFor([&] { return x.sizeOf(*window).first < screenWidth; }, 30s)) << traced();
    struct Change {
        const char* what;
        std::function<void()> act;
        std::pair<int, int> size;
    };
    const std::vector<Change> changes{
        {"shrunk", [&] { x.resize(*window, 800, 600); }, {800, 600}},
        {"grown", [&] { x.resize(*window, 1200, 900); }, {1200, 900}},
        {"full screen", [&] { x.press("F12"); }, {screenWidth, screenHeight}},
        {"windowed", [&] { x.press("F12"); }, {1200, 900}},
        {"shrunk again", [&] { x.resize(*window, 640, 480); }, {640, 480}},
        {"grown past the screen's half", [&] { x.resize(*window, 1100, 1000); }, {1100, 1000}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.act();
        EXPECT_TRUE(waitFor([&] { return x.sizeOf(*window) == change.size; }, 30s));
        // Frames of the turning ring at the new size.
        std::this_thread::sleep_for(4s);
        ASSERT_TRUE(game.process().running()) << traced();
    }
    const std::string log = traced();
    EXPECT_EQ(log.find("X server refused"), std::string::npos) << log;
    game.process().stop();
}

} // namespace resizePlayThroughXvfbTest
} // namespace vx::test
