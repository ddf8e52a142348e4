// The dialogs and the lobby of the online and collection pages drawn by the running client on Mesa
// (SDL's offscreen driver), through the screen bench, over a white page: each hides what lies
// behind it, as the message boxes do. The pictures are written to the test-output folder.
#include "app/desktop/BenchDrawingTest.h"
#include "app/desktop/ScreenDrawingTest.h"
#include "ui/WindowManager.h"
#include "ui/WindowOpening.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace vx {
namespace {

using OnlineDialogsDrawingTest = test::BenchDrawingTest;

// Over a white page each backdrop is drawn in its own colour, not a mix with the white: at its
// bottom corners, clear of the texts and buttons.
TEST_F(OnlineDialogsDrawingTest, DialogsAndTheLobbyAreOpaque)
{
    const auto white = test::whiteWindow(WindowManager::instance()->root()->absoluteRect);
    white->layer = WindowLayer::game;
    WindowManager::instance()->addWindow(false, white);

    const char* const dialogs[] = {"ui/lobby/lobby", "ui/lobby/createLobbyDlg", "ui/lobby/createCoopLobbyDlg",
        "ui/tournaments/sitngoEntryDlg", "ui/prizesDlg", "ui/deck/deckManager", "ui/deck/deckSelector",
        "ui/home2/buyPacks", "ui/home2/openedPack", "ui/home2/cardsPage", "ui/home2/options", "ui/browserDlg",
        "ui/coop/coop"};
    for (const std::string definition : dialogs) {
        SCOPED_TRACE(definition);
        const auto dialog = createWindow(definition, WindowLayer::dialog);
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

} // namespace
} // namespace vx
