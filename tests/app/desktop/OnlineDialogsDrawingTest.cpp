// The dialogs and the lobby of the online and collection pages drawn by the running client on Mesa
// (SDL's offscreen driver), through the screen bench, over a white page: each hides what lies
// behind it, as the message boxes do; so does every other window with text of its own that opens
// over a page. The pictures are written to the test-output folder.
#include "app/desktop/BenchDrawingTest.h"
#include "app/desktop/ScreenDrawingTest.h"
#include "ui/WindowManager.h"
#include "ui/WindowOpening.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

namespace vx {
namespace onlineDialogsDrawingTest {

using OnlineDialogsDrawingTest = test::BenchDrawingTest;

// Over a white page each backdrop is drawn in its own colour, not a mix with the white: at its
// bottom corners, clear of the texts and buttons.
TEST_F(OnlineDialogsDrawingTest, DialogsAndTheLobbyAreOpaque)
{
    const auto white = test::whiteWindow(WindowManager::instance()->root()->absoluteRect);
    white->layer = WindowLayer::game;
    WindowManager::instance()->addWindow(false, white, WindowScope::session());

    const char* const dialogs[] = {"ui/lobby/lobby", "ui/lobby/createLobbyDlg", "ui/lobby/createCoopLobbyDlg",
        "ui/tournaments/sitngoEntryDlg", "ui/prizesDlg", "ui/deck/deckManager", "ui/deck/deckSelector",
        "ui/home2/buyPacks", "ui/home2/openedPack", "ui/home2/cardsPage", "ui/home2/options", "ui/browserDlg",
        "ui/coop/coop"};
    for (const std::string definition : dialogs) {
        SCOPED_TRACE(definition);
        const auto dialog = createWindow(definition, WindowLayer::dialog, WindowScope::session());
        ASSERT_TRUE(dialog) << bench.trace();
        bench.moveTo(1, 1);
        bench.step(10);
        std::string picture = definition.substr(definition.rfind('/') + 1);
        bench.screenshot("OnlineDialogsDrawingTest_" + picture);
        const uint32_t backdrop = test::rgbOf(dialog->visual);
        ASSERT_NE(backdrop, 0xFFFFFFFFu) << "a plain colour";
        const platform::Rect& r = dialog->absoluteRect;
        for (const auto& [x, y] : {std::pair{r.left + 3, r.bottom - 4}, std::pair{r.right - 4, r.bottom - 4}})
            bench.expectColour(x, y, backdrop, 2);
        dialog->close();
        bench.step(3);
    }
}

// Every window with text of its own that opens over a page or another window hides what lies
// behind it: drawn over a white window and over the black screen, each of its pixels is the same.
TEST_F(OnlineDialogsDrawingTest, EveryWindowWithTextOverAnotherHidesIt)
{
    const char* const windows[] = {"ui/playerFinder", "ui/awardsDlg", "ui/inGameMenu", "ui/main/exitGameDlg",
        "ui/reconnectDlg", "ui/main/undoDialog", "ui/main/serverMessage", "ui/postcard", "ui/main/briefing",
        "ui/okMessageDialog", "ui/okCancelMessageDialog", "ui/browserDlg", "ui/prizesDlg", "ui/sitngo",
        "ui/lobby/createLobbyDlg", "ui/tournaments/sitngoEntryDlg", "ui/home2/options", "ui/home2/buyPacks",
        "ui/home2/openedPack", "ui/deck/deckManager", "ui/main/gameOver", "ui/login"};
    for (const std::string definition : windows) {
        SCOPED_TRACE(definition);
        const auto window = createWindow(definition, WindowLayer::dialog, WindowScope::session());
        ASSERT_TRUE(window) << bench.trace();
        bench.moveTo(1, 1);
        bench.step(10);
        const platform::Rect r = window->absoluteRect;
        ASSERT_GT(r.right - r.left, 0);
        const auto white = test::whiteWindow(r);
        white->layer = WindowLayer::game;
        WindowManager::instance()->addWindow(false, white, WindowScope::session());
        bench.step(2);
        std::string picture = definition.substr(definition.rfind('/') + 1);
        const Image overWhite = bench.screenshot("OnlineDialogsDrawingTest_overWhite_" + picture);
        // The same frame without the white: nothing else moves between the two pictures.
        white->show = false;
        const Image& overBlack = bench.screenshot("OnlineDialogsDrawingTest_overBlack_" + picture);
        int through = 0;
        for (int y = std::max(r.top, 0); y < std::min(r.bottom, overBlack.height); ++y)
            for (int x = std::max(r.left, 0); x < std::min(r.right, overBlack.width); ++x)
                if (!test::ScreenBench::colourNear(overWhite.at(x, y), overBlack.at(x, y), 2))
                    ++through;
        EXPECT_EQ(through, 0) << "pixels where the white shows through";
        white->close();
        window->close();
        bench.step(3);
    }
}

} // namespace onlineDialogsDrawingTest
} // namespace vx
