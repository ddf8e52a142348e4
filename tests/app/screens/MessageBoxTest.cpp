// The two message boxes in the running client on the screen bench: built by showMessageDialog,
// added by their caller, answered with the mouse or the Enter key through the window manager.
#include "ui/ShowMessageDialog.h"
#include "support/ScreenBench.h"
#include "support/KeyCodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace vx;
using namespace vx::test;

namespace {

using vx::test::enterKey;
using vx::test::escapeKey;

// Holds a started client and counts the answers a box gives. ask() ties both signals to oks and
// cancels, and gone() looks for the box in the window tree. The handlers capture a bare this, so a
// box may be answered only while the fixture lives.
class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(bench.start()) << bench.failure() << "\n" << bench.trace(); }

    // A question as the screens ask it: built unadded, connected, then added.
    std::shared_ptr<MessageDialog> ask(int kind, const std::string& text)
    {
        auto box = makeMessageDialog(kind, text, true);
        if (!box)
            return nullptr;
        box->okSignal.connect([this] { ++oks; });
        box->cancelSignal.connect([this] { ++cancels; });
        // One frame runs before the add, so a box that put itself on the screen would be caught by
        // the check below.
        bench.step(1);
        EXPECT_TRUE(bench.shown<MessageDialog>().empty()) << "not on screen before the caller adds it";
        WindowManager::instance()->addWindow(false, box, WindowScope::session());
        bench.step(2);
        return box;
    }
    bool gone(const std::shared_ptr<MessageDialog>& box) const
    {
        // Compares pointers among the root's direct children. The caller's shared pointer keeps
        // the box alive, so this tells whether the box has left the tree, not whether it was
        // destroyed.
        const auto& top = WindowManager::instance()->root()->getChildren();
        return std::find(top.begin(), top.end(), box) == top.end();
    }

    ScreenBench bench;
    int oks = 0;
    int cancels = 0;
};

TEST_F(MessageBoxTest, CancelAndOkEachEmitOnlyTheirSignalAndClose)
{
    for (const char* button : {"cancel", "ok"}) {
        SCOPED_TRACE(button);
        // Both rounds share one fixture: without the reset, the "ok" round would still count the
        // cancel of the first.
        oks = cancels = 0;
        const auto box = ask(messagekind::okCancel, "Are you sure you want to surrender?");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->layer, WindowLayer::dialog);
        EXPECT_TRUE(box->wantsModal);
        EXPECT_EQ(bench.text("okCancelMessageDialog/text"), "Are you sure you want to surrender?");
        ASSERT_TRUE(bench.click(std::string("okCancelMessageDialog/") + button)) << bench.trace();
        EXPECT_EQ(oks, std::string(button) == "ok" ? 1 : 0);
        EXPECT_EQ(cancels, std::string(button) == "cancel" ? 1 : 0);
        bench.step(3);
        EXPECT_TRUE(gone(box)) << "closed and let go of";
    }
}

TEST_F(MessageBoxTest, EnterIsOkAndEscapeIsTakenWithoutAnAnswer)
{
    const auto box = ask(messagekind::ok, "Error Purchasing Packs");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(bench.find("okMessageDialog/cancel")) << "the OK box has no cancel";
    bench.press(escapeKey);
    // Neither counter ever goes down, so a sum of 0 proves that neither signal was emitted.
    EXPECT_EQ(oks + cancels, 0);
    EXPECT_FALSE(gone(box));
    bench.press(enterKey);
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(cancels, 0);
    bench.step(3);
    EXPECT_TRUE(gone(box));
}

TEST_F(MessageBoxTest, TheTextIsDrawnAsGiven)
{
    // Outside text, such as a server's fault string, is shown and never read as a format.
    const std::string fault = "100% of %s failed: %n";
    // Unlike ask(), this call also puts the box on the screen, so no addWindow follows.
    const auto box = showMessageDialog(messagekind::ok, fault, false, WindowScope::session());
    ASSERT_NE(box, nullptr);
    bench.step(2);
    const auto& texts = dynamic_cast<platform::HeadlessGraphicsDevice&>(*Device::instance()->device()).state().texts;
    // The whole string must arrive in a single draw call: a text split over several would not
    // match.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const auto& drawn) { return drawn.text == fault; }));
    EXPECT_EQ(bench.text("okMessageDialog/text"), fault);
}

} // namespace
