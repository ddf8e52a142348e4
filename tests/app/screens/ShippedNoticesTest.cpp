// Each shipped definition of the system notices, restored from Vantorix.bar, has every child its
// class and callers use, of the class they use it as.
#include "app/screens/ReconnectDialog.h"
#include "app/screens/ServerMessage.h"
#include "brask/io/PersistableFactory.h"
#include "support/ScreenBench.h"
#include "ui/ButtonControl.h"
#include "ui/MessageDialog.h"
#include "ui/TextControl.h"
#include "ui/TextControlDr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace vx;
using namespace vx::test;

namespace {

class ShippedNoticesTest : public ::testing::Test {
protected:
    // When the start fails, both the failure text and the trace are printed, and the test body
    // does not run.
    void SetUp() override { ASSERT_TRUE(bench.start()) << bench.failure() << "\n" << bench.trace(); }

    template <class Class, class Child>
    void expectChild(const std::shared_ptr<Class>& window, const std::string& name)
    {
        // The child is asked for as a plain Window and cast afterwards, so a missing name and a
        // wrong class fail with different messages. The ASSERT leaves only this helper; the
        // calling test goes on with its next child.
        std::shared_ptr<Window> found;
        ASSERT_TRUE(window->findDescendant(name, found)) << name;
        EXPECT_TRUE(std::dynamic_pointer_cast<Child>(found)) << name << " of the wrong class";
    }

    ScreenBench bench;
};

TEST_F(ShippedNoticesTest, EveryNoticeHasTheChildrenItsCodeUses)
{
    std::shared_ptr<ReconnectDialog> reconnect;
    ASSERT_TRUE(PersistableFactory::instance()->restore("ui/reconnectDlg", reconnect)) << bench.trace();
    ASSERT_TRUE(reconnect);
    // The restored dialog must have filled its own `status` member, besides having a child of that
    // name in its tree.
    EXPECT_TRUE(reconnect->status);
    // Child cannot be deduced from the arguments and comes second in the template, so the window's
    // class has to be spelled out as well.
    expectChild<ReconnectDialog, TextControlDr>(reconnect, "status");
    expectChild<ReconnectDialog, ButtonControl>(reconnect, "quit");

    std::shared_ptr<ServerMessage> notice;
    ASSERT_TRUE(PersistableFactory::instance()->restore("ui/main/serverMessage", notice)) << bench.trace();
    ASSERT_TRUE(notice && notice->message);
    expectChild<ServerMessage, TextControl>(notice, "message");

    // The flag says whether the box must have a cancel button: false for the plain box, true for
    // the other.
    for (const auto& [definition, cancel] : {std::pair{"ui/okMessageDialog", false}, {"ui/okCancelMessageDialog", true}}) {
        // Failures inside expectChild point to the helper's lines, so this adds which definition
        // was being checked.
        SCOPED_TRACE(definition);
        std::shared_ptr<MessageDialog> box;
        ASSERT_TRUE(PersistableFactory::instance()->restore(definition, box)) << bench.trace();
        ASSERT_TRUE(box && box->text);
        expectChild<MessageDialog, TextControl>(box, "text");
        expectChild<MessageDialog, ButtonControl>(box, "ok");
        std::shared_ptr<Window> found;
        // Compared with the flag both ways: a cancel button on the plain box is as much a failure
        // as a missing one on the other.
        EXPECT_EQ(box->findDescendant("cancel", found), cancel);
        if (cancel)
            expectChild<MessageDialog, ButtonControl>(box, "cancel");
    }
    // Read after all four definitions are restored, so a complaint traced by any of them is still
    // caught.
    EXPECT_FALSE(bench.traced("reconnect dialog")) << "nothing missing";
    EXPECT_FALSE(bench.traced("server message")) << "nothing missing";
    EXPECT_FALSE(bench.traced("message dialog")) << "nothing missing";
}

} // namespace
