// The system notices drawn by the running client on Mesa (SDL's offscreen driver), through the
// screen bench: the reconnect dialog after the server went away, a server message, and the two
// message boxes. Each picture is written to the test-output folder.
#include "app/desktop/BenchDrawingTest.h"
#include "app/desktop/ScreenDrawingTest.h"
#include "app/screens/ReconnectDialog.h"
#include "app/screens/ServerMessage.h"
#include "support/ScreenBench.h"
#include "ui/ButtonControl.h"
#include "ui/ShowMessageDialog.h"
#include "ui/WindowColor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vx {
namespace screenBenchDrawingTest {

using test::ScreenBench;

using test::rgbOf;

class ScreenBenchDrawingTest : public test::BenchDrawingTest {
protected:

    // The button in its normal look where the definition puts it: its colour 4 px inside its
    // top left corner, clear of the caption.
    void expectButton(const std::string& path)
    {
        const auto button = bench.find<ButtonControl>(path);
        ASSERT_TRUE(button) << path;
        const platform::Rect& r = button->absoluteRect;
        bench.expectColour(r.left + 4, r.top + 4, rgbOf(button->enabledVisual), 12);
        bench.expectInk(*button);
    }

};

TEST_F(ScreenBenchDrawingTest, AServerMessageShowsItsText)
{
    const auto notice = ServerMessage::open("The server restarts in 10 minutes.");
    ASSERT_TRUE(notice && notice->message);
    bench.step(2);
    bench.screenshot("ScreenBench_serverMessage");
    bench.expectInk(*notice->message, 100);
    const platform::Rect& box = notice->absoluteRect;
    bench.expectColour((box.left + box.right) / 2, box.bottom - 4, rgbOf(notice->visual), 12);

    bench.step(10, 0.5f);
    bench.screenshot("ScreenBench_serverMessageGone");
    EXPECT_EQ(bench.inkCount(*notice), 0) << "closed after 5 s";
}

TEST_F(ScreenBenchDrawingTest, BothMessageBoxesShowTheirTextAndButtons)
{
    const struct {
        int kind;
        const char* name;
        std::vector<std::string> buttons;
    } boxes[] = {{messagekind::ok, "okMessageDialog", {"ok"}},
        {messagekind::okCancel, "okCancelMessageDialog", {"ok", "cancel"}}};
    for (const auto& c : boxes) {
        SCOPED_TRACE(c.name);
        const auto box = showMessageDialog(c.kind, "unable to connect to server", true, WindowScope::session());
        ASSERT_TRUE(box && box->text);
        bench.step(2);
        bench.screenshot(std::string("ScreenBench_") + c.name);
        bench.expectInk(*box->text, 100);
        for (const std::string& button : c.buttons)
            expectButton(std::string(c.name) + "/" + button);
        ASSERT_TRUE(bench.click(std::string(c.name) + "/ok"));
        bench.step(3);
    }
}

TEST_F(ScreenBenchDrawingTest, TheReconnectDialogShowsItsStatusAndQuit)
{
    bench.stopServer();
    ASSERT_TRUE(bench.stepUntil([&] { return !bench.shown<ReconnectDialog>().empty(); })) << bench.trace();
    bench.step(2);
    bench.screenshot("ScreenBench_reconnectDialog");
    const auto dialog = bench.shown<ReconnectDialog>().front();
    ASSERT_TRUE(dialog->status);
    EXPECT_EQ(dialog->status->text, "reconnecting...");
    bench.expectInk(*dialog->status);
    const platform::Rect& box = dialog->absoluteRect;
    bench.expectColour(box.left + 5, box.bottom - 5, rgbOf(dialog->visual), 12);
    expectButton("reconnectDlg/quit");
}

} // namespace screenBenchDrawingTest
} // namespace vx
