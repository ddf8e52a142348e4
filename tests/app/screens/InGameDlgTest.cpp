// The paged mission dialog restored from definitions of three, one and no pages: leafing, the
// paging buttons' states and the single "closed"; and every dialog the bundled maps name, as
// shipped.
#include "app/AppWindowsTest.h"
#include "app/screens/InGameDlg.h"
#include "brask/io/PersistableFactory.h"
#include "support/BundledData.h"
#include "ui/ButtonControl.h"
#include "ui/WindowColor.h"
#include "ui/WindowTexture.h"
#include "world/GameTrigger.h"
#include "world/HexMap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

using namespace vx;
using namespace vx::test;

namespace {

// Each test gets its own AppWindows from SetUp. dialog() writes a definition into that bench's
// data, restores it through the factory like a shipped one, looks up its paging buttons and puts
// it on screen. The tests then call onCommand() on it directly, without going through the mouse,
// and read the page index, the image's visual and the buttons' flags.
class InGameDlgTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(windows.start()); }

    // A dialog of the given pages (each a WindowColor whose red is its number / 10).
    std::shared_ptr<InGameDlg> dialog(int pageCount)
    {
        std::string pages;
        // Pages count from 1 and the digit is pasted after "0.", so page 3 becomes 0.3. That holds
        // for up to nine pages: a tenth would read 0.10, the same red as page 1.
        for (int i = 1; i <= pageCount; ++i)
            pages += " object WindowColor { color = vec4(0." + std::to_string(i) + ", 0.0, 0.0, 1.0); }";
        // The page count is part of the name, so a test that makes two dialogs writes two
        // definitions, such as paged1.bp2 and paged0.bp2, and neither overwrites the other.
        const std::string name = "paged" + std::to_string(pageCount);
        // The image's own visual is pure blue while the pages are shades of red, so what the image
        // shows tells whether a page has replaced it. With no pages the array is written empty.
        windows.data.write("definitions/ui/missiondialogs/" + name + ".bp2",
            "A0\nobject InGameDlg { name = \"" + name + "\"; size = vec2i(300, 200);\n"
            "pages = array {" + pages + " }\n"
            "frame = object Window { name = \"frame\"; size = vec2i(300, 200); }\n"
            "image = object Window { name = \"image\"; position = vec2i(10, 10); size = vec2i(280, 150);"
            " visual = object WindowColor { color = vec4(0.0, 0.0, 1.0, 1.0); } }\n"
            "children = array {\n"
            " object ButtonControl { name = \"previous\"; position = vec2i(10, 170); size = vec2i(60, 20); }\n"
            " object ButtonControl { name = \"next\"; position = vec2i(80, 170); size = vec2i(60, 20); }\n"
            " object ButtonControl { name = \"close\"; position = vec2i(230, 170); size = vec2i(60, 20); } } }\n");
        // Stays null when the restore fails. The function returns a value, so it can't use ASSERT
        // and callers have to check the result themselves.
        std::shared_ptr<InGameDlg> made;
        EXPECT_TRUE(PersistableFactory::instance()->restore("ui/missiondialogs/" + name, made)) << windows.trace();
        if (made) {
            made->findChild("next", next);
            made->findChild("previous", previous);
            WindowManager::instance()->addWindow(true, made, WindowScope::session());
        }
        return made;
    }

    static float red(const Window& image)
    {
        // A visual of another type gives -1, which no page's red can equal, so a wrong visual
        // fails the comparison instead of crashing.
        const auto colour = std::dynamic_pointer_cast<WindowColor>(image.visual);
        return colour ? colour->color.x : -1.0f;
    }

    AppWindows windows;
    std::shared_ptr<ButtonControl> next;
    std::shared_ptr<ButtonControl> previous;
};

TEST_F(InGameDlgTest, ThreePagesAreLeafedThroughWithTheButtonsEnabledWhereThereIsAPageToGoTo)
{
    const auto dlg = dialog(3);
    ASSERT_TRUE(dlg && next && previous && dlg->image && dlg->frame);
    // Frame, image, then the definition's buttons.
    const auto& children = dlg->getChildren();
    // Five is the frame, the image and the three buttons: previous, next and close.
    ASSERT_EQ(children.size(), 5u);
    EXPECT_EQ(children.front(), dlg->frame);
    EXPECT_EQ(*std::next(children.begin()), dlg->image);
    // The page itself is shown, not a copy.
    EXPECT_EQ(dlg->image->visual, dlg->pages[0]);
    EXPECT_EQ(dlg->pageIndex(), 0);
    EXPECT_FALSE(previous->enabled);
    EXPECT_TRUE(next->enabled);

    dlg->onCommand(0, "next");
    EXPECT_EQ(dlg->pageIndex(), 1);
    EXPECT_TRUE(previous->enabled);
    EXPECT_TRUE(next->enabled);
    dlg->onCommand(0, "next");
    // Two steps from index 0 reach index 2, the last page, whose red is 0.3.
    EXPECT_EQ(dlg->image->visual, dlg->pages[2]);
    EXPECT_FLOAT_EQ(red(*dlg->image), 0.3f);
    EXPECT_FALSE(next->enabled);
    EXPECT_TRUE(previous->enabled);
    dlg->onCommand(0, "next"); // past the end: nothing
    EXPECT_EQ(dlg->pageIndex(), 2);
    EXPECT_EQ(dlg->image->visual, dlg->pages[2]);

    dlg->onCommand(0, "previous");
    dlg->onCommand(0, "previous");
    dlg->onCommand(0, "previous"); // before the start: nothing
    EXPECT_EQ(dlg->pageIndex(), 0);
    EXPECT_EQ(dlg->image->visual, dlg->pages[0]);
    EXPECT_FALSE(previous->enabled);
    EXPECT_TRUE(next->enabled);
    // Only clicks page.
    dlg->onCommand(3, "next");
    EXPECT_EQ(dlg->pageIndex(), 0);
}

TEST_F(InGameDlgTest, OnePageClosesThePagingButtonsAndNoPagesKeepTheImagesOwnLook)
{
    const auto one = dialog(1);
    ASSERT_TRUE(one && next && previous);
    EXPECT_FALSE(next->enabled);
    EXPECT_FALSE(previous->enabled);
    // The disabled state is there as soon as the dialog opens, but the buttons are expected to be
    // hidden only once the windows have settled.
    windows.settle();
    EXPECT_FALSE(next->show);
    EXPECT_FALSE(previous->show);
    EXPECT_EQ(one->image->visual, one->pages[0]);

    // This call points next and previous at the second dialog's buttons, so the checks below no
    // longer concern the one-page dialog.
    const auto none = dialog(0);
    ASSERT_TRUE(none && next && previous);
    EXPECT_FALSE(next->enabled);
    EXPECT_FALSE(previous->enabled);
    EXPECT_TRUE(next->show);
    // Blue 1.0 comes from the image's own visual in the definition, so no page has been put over
    // it.
    EXPECT_FLOAT_EQ(std::dynamic_pointer_cast<WindowColor>(none->image->visual)->color.z, 1.0f);
    none->onCommand(0, "next");
    EXPECT_EQ(none->pageIndex(), 0);
}

TEST_F(InGameDlgTest, CloseClosesFirstThenTellsTheListenersOnce)
{
    const auto dlg = dialog(2);
    ASSERT_TRUE(dlg);
    int closings = 0;
    // Read from inside the listener, because only there can the order be seen. After onCommand()
    // returns, the flag would look the same whichever came first.
    bool closingWhenTold = false;
    dlg->connectClosed([&] {
        ++closings;
        closingWhenTold = dlg->removeOnClose;
    });
    dlg->onCommand(0, "close");
    // The second close comes before settle(), while the dialog is still there to receive it, and
    // must not signal again.
    dlg->onCommand(0, "close");
    EXPECT_EQ(closings, 1);
    EXPECT_TRUE(closingWhenTold);
    windows.settle();
    EXPECT_TRUE(windows.shown<InGameDlg>().empty());
}

// The dialogs the bundled maps open: the first turn's (the map's title dialog, named after the map
// file), the turns' and the triggers'. Each is shipped as a paged dialog of our pictures, with
// its buttons.
TEST_F(InGameDlgTest, EveryDialogTheBundledMapsNameIsShippedWithItsPages)
{
    BundledData bundled; // the shipped data as the root, with the unit table the maps need
    ASSERT_TRUE(bundled.ok());
    // A set, because several turns or triggers may name the same dialog, and each needs checking
    // just once.
    std::set<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(bundled.dir() + "/maps")) {
        const std::string mapName = file.path().stem().string();
        std::shared_ptr<HexMap> map;
        ASSERT_TRUE(HexMap::load(mapName, map)) << mapName;
        if (!map->titleDialog.empty()) {
            EXPECT_EQ(map->titleDialog, mapName) << "a bundled map's title dialog is named after its file";
            names.insert(map->titleDialog);
        }
        for (const auto& [turn, name] : map->turnDialogs)
            names.insert(name);
        // A trigger with an empty resource opens no dialog and is passed over.
        for (const auto& trigger : map->gameTriggers.triggers)
            if (!trigger->resource.empty())
                names.insert(trigger->resource);
    }
    EXPECT_EQ(names, (std::set<std::string>{"outpost", "outpostContact", "outpostGoldMine", "outpostFirstKill",
                         "outpostTaken", "frontier", "frontierContact", "frontierTaken", "ford", "fordContact",
                         "fordTaken"}));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::shared_ptr<InGameDlg> shipped;
        ASSERT_TRUE(PersistableFactory::instance()->restore("ui/missiondialogs/" + name, shipped)) << windows.trace();
        ASSERT_TRUE(shipped && shipped->frame && shipped->image);
        EXPECT_FALSE(shipped->pages.empty());
        // A page must be a texture, not a plain colour, and its file must exist under the shipped
        // textures directory. A missing picture is reported by its name.
        for (const auto& page : shipped->pages) {
            const auto picture = std::dynamic_pointer_cast<WindowTexture>(page);
            ASSERT_TRUE(picture);
            EXPECT_TRUE(std::filesystem::is_regular_file(bundled.dir() + "/textures/" + picture->texture)) << picture->texture;
        }
        for (const char* button : {"previous", "next", "close"}) {
            std::shared_ptr<ButtonControl> found;
            EXPECT_TRUE(shipped->findChild(button, found)) << button;
        }
    }
}

} // namespace
