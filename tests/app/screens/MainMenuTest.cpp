// The main menu page in the running client on the screen bench, restored from the test fixtures
// (no shipped flow opens it), and its help page's address.
#include "support/PackedArchive.h"
#include "ScreenFixtures.h"
#include "app/screens/MainMenu.h"
#include "ui/MenuStack.h"
#include "ui/WindowCommandType.h"
#include "ui/WindowOpening.h"
#include "support/ScreenBench.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace vx::test {

// The page "ui/onlineMenu" stands for: any page will do.
class OnlineMenuPage : public MenuBase {
    VX_PERSISTABLE(OnlineMenuPage)

public:
    // The type adds no fields of its own and hands the binder those of Window.
    template <BinderOf<OnlineMenuPage> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }
};
// Registration lets a restored definition produce this type, which the online test relies on when
// it casts the top page.
VX_DEFINE_PERSISTABLE(OnlineMenuPage)
VX_REGISTER_PERSISTABLE(OnlineMenuPage)

// Hears the commands its page passes on.
class CommandLog : public Window {
public:
    // Notes the command and passes it no further. A click, type 0, on "credits" is kept as "0
    // credits".
    void onCommand(int type, const std::string& commandName) override
    {
        heard.push_back(std::to_string(type) + " " + commandName);
    }
    std::vector<std::string> heard;
};

} // namespace vx::test

namespace {

class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScreenBench::Options options;
        // The virtual call is made in SetUp, when the object is fully built, so a derived
        // fixture's own list is used; from the constructor it would be the base one.
        options.extraMembers = fixtures();
        ASSERT_TRUE(bench.start(options)) << bench.failure() << "\n" << bench.trace();
        std::shared_ptr<MenuBase> page;
        ASSERT_TRUE(restoreDefinedObject("ui/mainMenu", page)) << bench.trace();
        // The definition is restored as a general menu page, and the cast fails the setup if it
        // yields anything but a MainMenu.
        menu = std::dynamic_pointer_cast<MainMenu>(page);
        ASSERT_TRUE(menu);
        MenuStack::instance()->push(menu, WindowScope::session());
        bench.step(3);
    }
    virtual std::vector<BarPacker::Member> fixtures() const
    {
        return {{"definitions/ui/mainMenu.bp2", screenFixture("mainMenu.bp2")},
            {"definitions/ui/onlineMenu.bp2", screenFixture("onlineMenu.bp2")}};
    }
    // Gives null for an empty stack, so a test can compare the result after the last page has been
    // popped.
    std::shared_ptr<MenuBase> top() const
    {
        const auto& pages = MenuStack::instance()->pages();
        return pages.empty() ? nullptr : pages.back();
    }

    ScreenBench bench;
    std::shared_ptr<MainMenu> menu;
};

TEST_F(MainMenuTest, HelpOpensTheGameFoldersHelpPageAsAFileAddress)
{
    ASSERT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(vx::test::packedArchive()).parent_path() / "help" / "index.html"))
        << "the build puts the help page beside the archive";
    // The bench's game folder: the one of the archive the client has open.
    const std::filesystem::path page =
        std::filesystem::path(ArchiveManager::instance()->archive().path()).parent_path() / "help" / "index.html";
    ASSERT_TRUE(std::filesystem::is_regular_file(page));
    ASSERT_TRUE(bench.click("mainMenu/help"));
    ASSERT_EQ(bench.urls().size(), 1u);
    // The path is made absolute and normal first, because the address is compared as text. The
    // expected value comes from fileUrl itself, so the next two checks pin its beginning and end
    // independently.
    EXPECT_EQ(bench.urls()[0], MainMenu::fileUrl(std::filesystem::absolute(page).lexically_normal()));
    EXPECT_TRUE(bench.urls()[0].starts_with("file:///"));
    EXPECT_TRUE(bench.urls()[0].ends_with("/help/index.html"));
    EXPECT_EQ(top(), menu) << "the page stays";
}

TEST_F(MainMenuTest, LocalGameDoesNothingAndIsNotPassedOn)
{
    // A page of its own under a parent that notes what reaches it.
    std::shared_ptr<MainMenu> held;
    // A second copy is restored because the fixture's page sits on the menu stack; this one gets a
    // parent that records, and the commands are handed to it directly.
    ASSERT_TRUE(PersistableFactory::instance()->restore("ui/mainMenu", held));
    const auto owner = std::make_shared<CommandLog>();
    owner->addChild(false, held);
    held->onCommand(WindowCommandType::click, "localGame");
    held->onCommand(WindowCommandType::click, "help");
    EXPECT_THAT(owner->heard, IsEmpty());
    EXPECT_EQ(bench.urls().size(), 1u) << "help opened its page";
    // Other children's clicks, and other commands of its own buttons, go on.
    held->onCommand(WindowCommandType::click, "credits");
    // The page handles a click on "online" itself, but another command type from the same button
    // is passed on, so both type and name decide. The toggle is recorded with type 10.
    held->onCommand(WindowCommandType::toggledOn, "online");
    EXPECT_THAT(owner->heard, ElementsAre("0 credits", "10 online"));
    EXPECT_TRUE(MenuStack::instance()->pages().back() == menu && !bench.quitRequested());

    // The same button once more, this time with a real click on the page in the stack.
    ASSERT_TRUE(bench.click("mainMenu/localGame"));
    bench.step(2);
    EXPECT_EQ(top(), menu);
    EXPECT_TRUE(menu->show);
}

TEST_F(MainMenuTest, OnlineAsksForTheOnlineMenuPage)
{
    ASSERT_TRUE(bench.click("mainMenu/online"));
    bench.step(2);
    ASSERT_TRUE(std::dynamic_pointer_cast<OnlineMenuPage>(top())) << bench.trace();
    EXPECT_EQ(top()->name, "onlineMenu");
    // The page object outlives its closing because the fixture holds it, so its flag can still be
    // read.
    EXPECT_FALSE(menu->show) << "the menu page closed under it";
}

// A game without the online menu's definition.
class MainMenuAloneTest : public MainMenuTest {
protected:
    std::vector<BarPacker::Member> fixtures() const override
    {
        // With no onlineMenu member in the archive, the online button has nothing to open. The
        // second member defines a MainMenu with a help button alone, for the test of missing
        // buttons.
        return {{"definitions/ui/mainMenu.bp2", screenFixture("mainMenu.bp2")},
            {"definitions/ui/bareMenu.bp2",
                "A0\nobject MainMenu { name = \"bareMenu\"; help = object ButtonControl { name = \"help\"; } }"}};
    }
};

TEST_F(MainMenuAloneTest, OnlineWithoutItsPageChangesNothing)
{
    ASSERT_TRUE(bench.click("mainMenu/online"));
    bench.step(2);
    // The menu must not close before its successor is known to exist, or the player would be left
    // without a page.
    EXPECT_EQ(top(), menu);
    EXPECT_TRUE(menu->show);
    EXPECT_FALSE(bench.quitRequested());
}

TEST_F(MainMenuTest, ExitPopsThePageAndEndsTheProgramAfterTheFrame)
{
    ASSERT_TRUE(bench.click("mainMenu/exit"));
    // No further step is made between the click and this check, so the request to quit must come
    // from the click's own frame.
    EXPECT_TRUE(bench.quitRequested()) << "the frame of the click ends the main loop";
    EXPECT_NE(top(), menu) << "popped";
}

TEST_F(MainMenuAloneTest, AButtonTheDefinitionLacksIsTracedAndLeftOut)
{
    std::shared_ptr<MenuBase> page;
    ASSERT_TRUE(restoreDefinedObject("ui/bareMenu", page));
    // Only the help button is there. The three missing ones neither fail the restore nor get a
    // placeholder child; each leaves a trace line naming the page and the button.
    EXPECT_EQ(page->getChildren().size(), 1u);
    for (const char* missing : {"localGame", "online", "exit"})
        EXPECT_TRUE(bench.traced(std::string("main menu bareMenu has no \"") + missing + "\" button")) << missing;
}

// A plain TEST without the bench, since fileUrl is static and works on the given path alone.
TEST(MainMenuHelpAddress, EveryByteOutsideTheUnreservedOnesIsEncoded)
{
    EXPECT_EQ(MainMenu::fileUrl("/opt/Vantorix/help/index.html"), "file:///opt/Vantorix/help/index.html");
    // Encoding goes byte by byte: the space becomes %20, and the two UTF-8 bytes of ü become
    // %C3%BC. A percent sign in the name turns into %25, so it cannot be read as an escape, while
    // the slashes stay as separators.
    EXPECT_EQ(MainMenu::fileUrl("/home/a b/Spiele ü/#1?x=%;&.html"),
        "file:///home/a%20b/Spiele%20%C3%BC/%231%3Fx%3D%25%3B%26.html");
}

} // namespace
