/*
 * Checks two ways of turning a definition into an object: createWindow puts the window into the
 * window manager's tree, while restoreDefinedObject just hands the object back. The fixture writes
 * the definitions and works on the shared WindowManager, so its destructor has to empty the tree
 * for the tests that follow.
 */
#include "UiTestTypes.h"

#include "support/DataFolder.h"
#include "support/PlatformGuard.h"
#include "ui/WindowManager.h"
#include "ui/WindowOpening.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

using namespace vx;
using namespace vx::test;
using ::testing::ElementsAre;

namespace {

class WindowOpeningTest : public ::testing::Test {
protected:
    WindowOpeningTest()
    {
        windows.setScreenRect({0, 0, 800, 600});
        // The definition asks for the system layer so that a call passing another layer shows
        // which of the two wins.
        data.write("definitions/ui/test/dialog.bpf",
                   "A0\nobject Window { name = \"dialog\"; wantsFocus = true; layer = \"system\"; }");
        data.write("definitions/ui/test/backdrop.bpf", "A0\nobject Window { name = \"backdrop\"; }");
        data.write("definitions/ui/test/page.bpf", "A0\nobject LoggingPage { name = \"page\"; }");
    }
    ~WindowOpeningTest() override
    {
        // The game's window manager outlives the test: its windows go again.
        for (const auto& w : windows.root()->getChildren())
            w->markRemoved();
        windows.update(0.0f);
        windows.update(0.0f);
    }
    std::vector<std::string> inTree() const
    {
        std::vector<std::string> out;
        for (const auto& w : windows.root()->getChildren())
            out.push_back(w->name);
        return out;
    }

    PlatformGuard guard;
    DataFolder data;
    WindowManager& windows = *WindowManager::instance();
};

TEST_F(WindowOpeningTest, CreateWindowRestoresSetsTheLayerAndAdds)
{
    EXPECT_EQ(createWindow("ui/test/missing", WindowLayer::dialog, WindowScope::session()), nullptr);
    // The path leads back to the same folder, where dialog does exist, so the null comes from how
    // the name is spelt and not from an absent file.
    EXPECT_EQ(createWindow("ui/test/../test/dialog", WindowLayer::dialog, WindowScope::session()), nullptr);
    EXPECT_TRUE(windows.root()->getChildren().empty()) << "nothing added";

    const auto dialog = createWindow("ui/test/dialog", WindowLayer::dialog, WindowScope::session());
    const auto backdrop = createWindow("ui/test/backdrop", WindowLayer::background, WindowScope::session());
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(dialog->layer, WindowLayer::dialog) << "the given layer, not the definition's";
    EXPECT_EQ(windows.focus(), dialog);
    // The dialog was created first, so creation order alone would give the reverse list.
    EXPECT_THAT(inTree(), ElementsAre("backdrop", "dialog")) << "drawn above the lower layer";
}

TEST_F(WindowOpeningTest, RestoreDefinedObjectGivesPagesOnly)
{
    std::shared_ptr<MenuBase> page;
    ASSERT_TRUE(restoreDefinedObject("ui/test/page", page));
    ASSERT_NE(std::dynamic_pointer_cast<LoggingPage>(page), nullptr);
    EXPECT_EQ(page->name, "page");
    EXPECT_TRUE(windows.root()->getChildren().empty()) << "neither opened nor pushed";

    const auto kept = page;
    // This definition exists but holds a plain Window, not a MenuBase. `page` still holds the
    // earlier result, so a failed call that cleared or replaced it would show in the last
    // comparison.
    EXPECT_FALSE(restoreDefinedObject("ui/test/backdrop", page));
    EXPECT_FALSE(restoreDefinedObject("ui/test/missing", page));
    EXPECT_EQ(page, kept);
}

} // namespace
