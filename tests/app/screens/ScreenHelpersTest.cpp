// The free helpers through which screens open windows and build message boxes, on the shipped
// definitions and the headless device, with what the game's window manager draws recorded.
#include "app/AppWindowsTest.h"
#include "ui/GameStatusName.h"
#include "ui/MessageDialog.h"
#include "ui/PlayerColorRgb.h"
#include "ui/ShowMessageDialog.h"
#include "ui/WindowManager.h"
#include "ui/WindowOpening.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;
using testing::ElementsAre;

namespace {

// GoogleTest makes a new fixture object for each test, so `windows` and the definitions written in
// SetUp are set up again before every test body.
class ScreenHelpersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, so no test runs on windows that did not start.
        ASSERT_TRUE(windows.start());
        // Four plain windows, one colour each, for the drawing order; and a MessageDialog.
        const char* windowsByColour[][2] = {{"ground", "0.1"}, {"board", "0.2"}, {"note", "0.3"}, {"alarm", "0.4"}};
        // The red value is spliced into the definition as text and serves as the window's mark:
        // "board" gets 0.2 and becomes the definition ui/test/board, so a draw with red 0.2 can be
        // traced back to it.
        for (const auto& [name, red] : windowsByColour)
            windows.data.write(std::string("definitions/ui/test/") + name + ".bp2",
                std::string("A0\nobject Window { name = \"") + name + "\"; size = vec2i(40, 40); visual = object WindowColor "
                    "{ color = vec4(" + red + ", 0.5, 0.5, 1.0); } }");
    }

    std::vector<std::string> topLevel() const
    {
        // Only the direct children of the root are listed, in the order the root keeps them. The
        // tests compare that order with the layers, so it must not be sorted here.
        std::vector<std::string> out;
        for (const auto& window : WindowManager::instance()->root()->getChildren())
            out.push_back(window->name);
        return out;
    }
    // The red part of each window colour drawn by the window manager, in drawing order.
    std::vector<float> drawnReds()
    {
        // `state` is a reference to the device's own record, so the draws made by render() below
        // appear in it. It is cleared first so that draws from earlier frames are not counted.
        auto& state = windows.graphics.device().state();
        state.draws.clear();
        auto& device = windows.graphics.device();
        // The scene calls use EXPECT because GoogleTest's ASSERT macros return without a value and
        // cannot stand in a function that returns a vector.
        EXPECT_EQ(device.beginScene(), platform::GraphicsResult::Ok);
        WindowManager::instance()->render(RenderContext{});
        EXPECT_EQ(device.endScene(), platform::GraphicsResult::Ok);
        std::vector<float> reds;
        // Draws without an effect or without a "color" value are passed over. Element 0 of the
        // colour is its red part, the one that differs between the four windows.
        for (const auto& draw : state.draws)
            if (draw.effect && draw.effect->values.contains("color"))
                reds.push_back(draw.effect->values.at("color").at(0));
        return reds;
    }

    AppWindows windows;
};

TEST_F(ScreenHelpersTest, OpenDialogRestoresAsItsClassOnItsLayerAndIsDrawnAboveTheLowerLayers)
{
    // Two ways to get null: no definition at that path, and a definition that restores as another
    // class than the one asked for. The second must not leave a half-opened window behind, which
    // the check on the tree below covers.
    EXPECT_EQ(openDialog<MessageDialog>("ui/test/nowhere", WindowScope::session()), nullptr);
    EXPECT_EQ(openDialog<MessageDialog>("ui/test/ground", WindowScope::session()), nullptr) << "a plain window is no message dialog";
    EXPECT_TRUE(topLevel().empty()) << "nothing added";

    // Added in the reverse order of their layers.
    const auto alarm = openSystemWindow("ui/test/alarm", WindowScope::session());
    const auto note = openDialog<Window>("ui/test/note", WindowScope::session());
    const auto board = openDialog<Window>("ui/test/board", WindowScope::session(), WindowLayer::game);
    // createWindow takes the layer before the scope, while openDialog takes it last and may go
    // without it.
    const auto ground = createWindow("ui/test/ground", WindowLayer::background, WindowScope::session());
    ASSERT_TRUE(alarm && note && board && ground);
    EXPECT_EQ(alarm->layer, WindowLayer::system);
    EXPECT_EQ(note->layer, WindowLayer::dialog) << "the dialog layer unless told";
    EXPECT_EQ(board->layer, WindowLayer::game);
    EXPECT_THAT(topLevel(), ElementsAre("ground", "board", "note", "alarm"));
    windows.settle();
    // The floats are compared exactly. This holds as long as the text "0.1" in the definition
    // reaches the draw as the same float as the literal 0.1f, with no arithmetic on the way.
    EXPECT_THAT(drawnReds(), ElementsAre(0.1f, 0.2f, 0.3f, 0.4f)) << "drawn by layer, whatever the order of adding";

    // The game layer already holds "board" and the dialog layer "note", so the new box has to land
    // between the two: behind its own layer's windows, ahead of the next layer's.
    const auto box = openDialog<MessageDialog>("ui/okMessageDialog", WindowScope::session(), WindowLayer::game);
    ASSERT_NE(box, nullptr) << "restored as its class";
    EXPECT_EQ(box->layer, WindowLayer::game);
    EXPECT_THAT(topLevel(), ElementsAre("ground", "board", "okMessageDialog", "note", "alarm"))
        << "after the windows of its own layer";
}

TEST_F(ScreenHelpersTest, OpenWindowByPathShowsAndOpensTheWindowAndAddsIt)
{
    // The second path climbs upwards with "..", and is refused although ui/test/note is itself a
    // definition that opens.
    EXPECT_FALSE(openWindowByPath("ui/test/nowhere", WindowScope::session()));
    EXPECT_FALSE(openWindowByPath("../ui/test/note", WindowScope::session()));
    EXPECT_TRUE(topLevel().empty()) << "nothing on screen";

    // The definition starts hidden and at a quarter of full alpha, the opposite of what is
    // expected below, so the checks pass only if opening the window changes both. It names no
    // layer.
    windows.data.write("definitions/ui/test/hidden.bp2",
        "A0\nobject Window { name = \"hidden\"; show = false; alpha = 0.25; wantsFocus = true; }");
    ASSERT_TRUE(openWindowByPath("ui/test/hidden", WindowScope::session()));
    ASSERT_THAT(topLevel(), ElementsAre("hidden"));
    const auto& opened = WindowManager::instance()->root()->getChildren().front();
    EXPECT_TRUE(opened->show);
    EXPECT_FLOAT_EQ(opened->alpha, 1.0f);
    EXPECT_EQ(WindowManager::instance()->focus(), opened);
    EXPECT_EQ(opened->layer, WindowLayer::game) << "the layer its definition gives";
}

TEST_F(ScreenHelpersTest, ShowMessageDialogBuildsBothKindsAndNoOther)
{
    // An unknown kind gives null and adds nothing to the tree. The kind is streamed so that a
    // failure tells which of the three it was.
    for (const int kind : {-1, 2, 7})
        EXPECT_EQ(showMessageDialog(kind, "no such kind", true, WindowScope::session()), nullptr) << kind;
    EXPECT_TRUE(topLevel().empty());

    // makeMessageDialog only builds the box, while showMessageDialog further down also puts it on
    // screen. The last argument ends up in wantsModal: true here, false for the notice.
    const auto question = makeMessageDialog(messagekind::okCancel, "Leave the game?", true);
    ASSERT_NE(question, nullptr);
    ASSERT_NE(question->text, nullptr);
    EXPECT_EQ(question->text->text, "Leave the game?");
    EXPECT_EQ(question->layer, WindowLayer::dialog);
    EXPECT_TRUE(question->wantsModal);
    EXPECT_EQ(question->getParent(), nullptr) << "not on screen until the caller adds it";
    std::shared_ptr<Window> button;
    EXPECT_TRUE(question->findDescendant("ok", button));
    EXPECT_TRUE(question->findDescendant("cancel", button));

    const auto notice = showMessageDialog(messagekind::ok, "unable to connect to server", false, WindowScope::session());
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->wantsModal);
    // `button` still points to the cancel button of the question, so the result of the call is
    // what counts here, not the pointer.
    EXPECT_FALSE(notice->findDescendant("cancel", button));
    // The question was built but not added, so the notice is the only window on screen.
    EXPECT_THAT(topLevel(), ElementsAre("okMessageDialog"));
}

TEST(ScreenUtilities, GameStatusWords)
{
    // The turn matters only for status 0: turn 0 is "created", while 5 and even -1 are "running".
    // In the other rows the status alone decides, so 7 is "unknown" at turn 0 and at turn 5.
    const struct {
        int status;
        int turn;
        const char* word;
    } cases[] = {{0, 0, "created"}, {0, 5, "running"}, {0, -1, "running"}, {1, 0, "completed"}, {2, 3, "paused"},
        {3, 9, "error"}, {7, 0, "unknown"}, {7, 5, "unknown"}, {-1, 2, "unknown"}, {4, 1, "unknown"}};
    for (const auto& c : cases)
        EXPECT_EQ(gameStatusName(c.status, c.turn), c.word) << c.status << " at turn " << c.turn;
}

TEST(ScreenUtilities, TextColours)
{
    // Indexes 0 to 5 have colours of their own. The rest of the rows, 6, -1 and 1000, give black,
    // so an index outside the list is answered too.
    const struct {
        int index;
        Vector3i rgb;
    } cases[] = {{0, {255, 255, 255}}, {1, {0, 255, 0}}, {2, {255, 0, 255}}, {3, {255, 255, 0}}, {4, {32, 32, 255}},
        {5, {255, 0, 0}}, {6, {0, 0, 0}}, {-1, {0, 0, 0}}, {1000, {0, 0, 0}}};
    for (const auto& c : cases) {
        // Each component is compared by itself, so a failure shows the channel as well as the
        // index.
        const Vector3i got = playerColorRgb(c.index);
        EXPECT_EQ(got.x, c.rgb.x) << c.index;
        EXPECT_EQ(got.y, c.rgb.y) << c.index;
        EXPECT_EQ(got.z, c.rgb.z) << c.index;
    }
}

} // namespace
