/*
 * Checks how Layout and LayoutControl place their children as tiles, rows and columns. Layout
 * arranges once, at its first update, and counts hidden children; LayoutControl skips hidden ones
 * and arranges again in update after something has marked it dirty, such as a child's change of
 * visibility, a layout call or command 12. Children made by fill start at -1, -1, so a test can
 * tell placed from untouched. LayoutControls are restored from definition text and put under a
 * panel, because the definition settles which children they arrange.
 */
#include "UiTestTypes.h"
#include "Screens.h"

#include "support/Persistence.h"
#include "support/PlatformGuard.h"
#include "ui/Layout.h"
#include "ui/LayoutControl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;
using testing::ElementsAre;

namespace {

using vx::test::screen;

class LayoutTest : public ::testing::Test {
protected:
    // Children of the sizes, named c0, c1, ... and added to the container in order.
    static std::vector<std::shared_ptr<Window>> fill(Window& container, const std::vector<Vector2i>& sizes)
    {
        // Names count from c0 in every call, and the position -1, -1 stays on a child that is
        // never placed.
        std::vector<std::shared_ptr<Window>> made;
        for (const Vector2i& s : sizes) {
            auto child = std::make_shared<Window>();
            child->name = "c" + std::to_string(made.size());
            child->size = s;
            child->position = {-1, -1};
            container.addChild(false, child);
            made.push_back(child);
        }
        return made;
    }
    static std::vector<Vector2i> positions(const std::vector<std::shared_ptr<Window>>& windows)
    {
        std::vector<Vector2i> at;
        for (const auto& w : windows)
            at.push_back(w->position);
        return at;
    }

    PlatformGuard guard;
};

TEST_F(LayoutTest, TileFillsRowsOfCellsTheSizeOfTheFirstChild)
{
    Layout grid;
    grid.size = {300, 100};
    grid.hspacing = 10;
    grid.vspacing = 4;
    // A cell is 50 + 10 wide and 20 + 4 high, from the first child and the spacing, so 300 / 60
    // gives five columns and the sixth child starts the row at 24.
    auto kids = fill(grid, {{50, 20}, {80, 30}, {50, 20}, {50, 20}, {50, 20}, {50, 20}, {10, 10}});
    kids[3]->show = false; // a Layout places hidden children too
    EXPECT_FALSE(grid.isArranged());
    grid.update(0.0f, screen);
    EXPECT_TRUE(grid.isArranged());
    // Five 60-pixel cells across 300; the wider second child overlaps its neighbour.
    EXPECT_THAT(positions(kids), ElementsAre(Vector2i{0, 0}, Vector2i{60, 0}, Vector2i{120, 0}, Vector2i{180, 0},
                                     Vector2i{240, 0}, Vector2i{0, 24}, Vector2i{60, 24}));
    EXPECT_EQ(kids[1]->size, (Vector2i{80, 30})) << "sizes are never changed";

    // Arranged once: resized and added children are not placed again.
    kids[0]->size = {100, 100};
    auto late = fill(grid, {{5, 5}});
    grid.update(0.0f, screen);
    EXPECT_EQ(kids[1]->position, (Vector2i{60, 0}));
    EXPECT_EQ(late[0]->position, (Vector2i{-1, -1}));
}

TEST_F(LayoutTest, ATileWithoutRoomForOneCellPutsEveryChildInOneColumn)
{
    // No case has a usable number of columns: a cell of 0, which cannot be divided by, one of 10 -
    // 15 = -5, 30 / 50 which rounds down to 0, and 100 - 2 * 60 = -20 pixels of room.
    const struct {
        const char* what;
        int width;
        Vector2i first;
        int hspacing;
        int hmargin;
    } cases[] = {
        {"cell width 0", 300, {0, 20}, 0, 0},
        {"negative cell width", 300, {10, 20}, -15, 0},
        {"narrower than a cell", 30, {50, 20}, 0, 0},
        {"margins wider than the container", 100, {10, 20}, 0, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Layout grid;
        grid.size = {c.width, 100};
        grid.hspacing = c.hspacing;
        grid.hmargin = c.hmargin;
        auto kids = fill(grid, {c.first, {10, 10}, {10, 10}});
        grid.update(0.0f, screen);
        // The margin gives x, and the first child's height of 20 gives the step in y even though
        // the others are 10 high.
        for (size_t i = 0; i < kids.size(); ++i)
            EXPECT_EQ(kids[i]->position, (Vector2i{c.hmargin, static_cast<int>(i) * 20})) << i;
    }
}

TEST_F(LayoutTest, RowsAndColumnsStartAtTheMarginsAndStepByEachChildsSize)
{
    // A row steps by width plus hspacing, 7, 52, 117, and a column by height plus vspacing, 3, 15,
    // 47. With none the children stay at -1, -1.
    const struct {
        LayoutKind kind;
        std::vector<Vector2i> expected;
    } cases[] = {
        {LayoutKind::horizontal, {{7, 3}, {7 + 40 + 5, 3}, {7 + 40 + 5 + 60 + 5, 3}}},
        {LayoutKind::vertical, {{7, 3}, {7, 3 + 10 + 2}, {7, 3 + 10 + 2 + 30 + 2}}},
        {LayoutKind::none, {{-1, -1}, {-1, -1}, {-1, -1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(layoutToString(c.kind));
        Layout strip;
        strip.layoutKind = c.kind;
        strip.hspacing = 5;
        strip.vspacing = 2;
        strip.hmargin = 7;
        strip.vmargin = 3;
        auto kids = fill(strip, {{40, 10}, {60, 30}, {20, 20}});
        strip.update(0.0f, screen);
        EXPECT_EQ(positions(kids), c.expected);
    }
}

// A LayoutControl restored from its definition under a 640 x 480 panel.
class LayoutControlTest : public LayoutTest {
protected:
    // Builds the definition, reads it and hangs the control under the panel. The new children are
    // appended to kids, so a test that calls this twice has to allow for the earlier ones.
    std::shared_ptr<LayoutControl> restore(const std::string& keys, const std::vector<Vector2i>& sizes)
    {
        std::string text = "object LayoutControl\n{\n" + keys + "\n\tchildren = array {\n";
        for (size_t i = 0; i < sizes.size(); ++i)
            text += "\t\tobject Window { name = \"c" + std::to_string(i) + "\"; size = vec2i(" +
                std::to_string(sizes[i].x) + ", " + std::to_string(sizes[i].y) + "); }\n";
        text += "\t}\n}\n";
        auto made = objectFromText<LayoutControl>(text);
        // ASSERT cannot be used in a function that returns a value, so a failed read is reported
        // and an empty control returned, which keeps the caller from using a null pointer.
        EXPECT_TRUE(made) << text;
        if (!made)
            return std::make_shared<LayoutControl>();
        panel->name = "panel";
        // Set before the control is added, as a control with sizeToParent takes the panel's size
        // then.
        panel->size = {640, 480};
        panel->log = log;
        panel->addChild(false, made);
        for (const auto& child : made->getChildren())
            kids.push_back(child);
        return made;
    }

    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<LoggingWindow> panel = std::make_shared<LoggingWindow>();
    std::vector<std::shared_ptr<Window>> kids;
};

TEST_F(LayoutControlTest, ARowClosesTheGapOfAHiddenChildAndTakesItBackWhenShown)
{
    auto row = restore("\tlayout = \"horizontal\";\n\thspacing = 10;\n\thmargin = 5;\n\tvmargin = 2;",
        {{40, 20}, {60, 20}, {30, 20}});
    row->update(0.0f, screen);
    EXPECT_THAT(positions(kids), ElementsAre(Vector2i{5, 2}, Vector2i{55, 2}, Vector2i{125, 2}));
    EXPECT_FALSE(row->isDirty());

    kids[1]->setShown(false, true); // tells the control (command 13)
    EXPECT_TRUE(row->isDirty());
    row->update(0.0f, screen);
    EXPECT_EQ(kids[2]->position, (Vector2i{55, 2})) << "the gap is closed";
    EXPECT_EQ(kids[1]->position, (Vector2i{55, 2})) << "a hidden child keeps its place";

    kids[1]->setShown(true, false);
    row->update(0.0f, screen);
    EXPECT_THAT(positions(kids), ElementsAre(Vector2i{5, 2}, Vector2i{55, 2}, Vector2i{125, 2}));
    // Every command goes on to the parent.
    EXPECT_THAT(*log, testing::Contains("panel: command 13 c1"));
}

TEST_F(LayoutControlTest, ARowIsJustifiedLeftCentredOrRightInTheControlsWidth)
{
    // The row is 40 + 10 + 60 = 110 wide in a control of 200. Centred it starts at (200 - 110) / 2
    // = 45, on the right at 200 - 5 - 110 = 85, and the second child follows 50 further on. With
    // none both children are at 0, 0 and the margin is not used.
    const struct {
        const char* justification;
        int hmargin;
        std::vector<Vector2i> expected;
    } cases[] = {
        {"left", 5, {{5, 0}, {55, 0}}},
        {"center", 0, {{45, 0}, {95, 0}}},
        {"center", 5, {{45, 0}, {95, 0}}}, // the margin does not move a centred row
        {"right", 5, {{85, 0}, {135, 0}}},
        {"none", 5, {{0, 0}, {0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.justification) + " " + std::to_string(c.hmargin));
        kids.clear();
        auto row = restore("\tlayout = \"horizontal\";\n\thspacing = 10;\n\tsizeToParent = false;\n\tsize = vec2i(200, "
                           "30);\n\thmargin = " +
                std::to_string(c.hmargin) + ";\n\tjustification = \"" + c.justification + "\";",
            {{40, 20}, {60, 20}});
        row->update(0.0f, screen);
        EXPECT_EQ(positions(kids), c.expected);
    }
}

TEST_F(LayoutControlTest, AHiddenChildTakesNoCellAndTheFirstWindowGivesTheCellEvenWhenHidden)
{
    auto grid = restore("\tlayout = \"tile\";\n\tsizeToParent = false;\n\tsize = vec2i(100, 100);", {{50, 20}, {50, 20},
                                                                                                  {50, 20}, {50, 20}});
    // The field is set directly, without a command, but the first update arranges anyway. Two
    // cells of 50 fit in 100; the hidden child is passed over, so the second child gets the first
    // cell and the fourth starts the next row at 20.
    kids[0]->show = false;
    grid->update(0.0f, screen);
    EXPECT_THAT(positions(kids), ElementsAre(Vector2i{0, 0}, Vector2i{0, 0}, Vector2i{50, 0}, Vector2i{0, 20}));

    auto column = restore("\tlayout = \"vertical\";\n\tvspacing = 1;\n\tvmargin = 4;\n\thmargin = 3;\n"
                          "\tjustification = \"right\";",
        {{10, 10}, {10, 20}, {10, 10}});
    // Drops the four children of the grid, leaving kids[0] to kids[2] as the column's own.
    kids.erase(kids.begin(), kids.begin() + 4);
    kids[1]->show = false;
    column->update(0.0f, screen);
    EXPECT_EQ(kids[0]->position, (Vector2i{3, 4}));
    // 4 + 10 + 1 = 15: the hidden child adds neither its 20 pixels nor a gap.
    EXPECT_EQ(kids[2]->position, (Vector2i{3, 15})) << "justification is for rows only";
}

TEST_F(LayoutControlTest, SizeToParentFillsTheParentAtTheOriginAtEveryLayout)
{
    // sizeToParent is not given here, so it is on by default and overrides the size and position
    // of the definition.
    auto filling = restore("\tsize = vec2i(10, 10);\n\tposition = vec2i(30, 40);", {});
    EXPECT_EQ(filling->position, (Vector2i{0, 0}));
    EXPECT_EQ(filling->size, (Vector2i{640, 480}));
    panel->size = {320, 200};
    panel->layout({800, 600}, screen);
    EXPECT_EQ(filling->size, (Vector2i{320, 200}));
    EXPECT_EQ(filling->absoluteRect, (platform::Rect{0, 0, 320, 200}));

    auto kept = restore("\tsize = vec2i(10, 10);\n\tposition = vec2i(30, 40);\n\tsizeToParent = false;", {});
    EXPECT_EQ(kept->position, (Vector2i{30, 40}));
    EXPECT_EQ(kept->size, (Vector2i{10, 10}));
}

TEST_F(LayoutControlTest, OnlyTheChildrenOfTheDefinitionAreArrangedAndALayoutMarksThemAgain)
{
    auto row = restore("\tlayout = \"horizontal\";", {{40, 20}});
    row->update(0.0f, screen);
    // Added after restoring, so it is a child of the row but not one of those it arranges.
    auto late = fill(*row, {{10, 10}});
    kids[0]->position = {99, 99};
    // The call marks the row dirty; the child moved to 99, 99 goes back in the update after it.
    row->layout({800, 600}, screen);
    EXPECT_TRUE(row->isDirty());
    row->update(0.0f, screen);
    EXPECT_EQ(kids[0]->position, (Vector2i{0, 0}));
    EXPECT_EQ(late[0]->position, (Vector2i{-1, -1}));
    EXPECT_EQ(row->getLaidOutChildren().size(), 1u);

    // 12 asks for arranging too.
    kids[0]->position = {99, 99};
    row->onCommand(12, "any");
    row->update(0.0f, screen);
    EXPECT_EQ(kids[0]->position, (Vector2i{0, 0}));
}

TEST_F(LayoutControlTest, KeysAreReadAndWrittenAndAnUnknownArrangementLeavesTheDefault)
{
    EXPECT_EQ(layoutToString(static_cast<LayoutKind>(7)), "unknown");
    for (LayoutKind k : {LayoutKind::none, LayoutKind::tile, LayoutKind::horizontal, LayoutKind::vertical}) {
        LayoutKind back = LayoutKind::none;
        EXPECT_TRUE(layoutFromString(layoutToString(k), back));
        EXPECT_EQ(back, k);
    }
    LayoutKind untouched = LayoutKind::vertical;
    // Names are matched by case, and a failed lookup leaves the output as it was.
    EXPECT_FALSE(layoutFromString("Tile", untouched));
    EXPECT_EQ(untouched, LayoutKind::vertical);

    // An unknown name does not stop the reading: the default tile stays and the hspacing after it
    // is still read.
    auto odd = objectFromText<Layout>("object Layout { layout = \"grid\"; hspacing = 3; }");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->layoutKind, LayoutKind::tile);
    EXPECT_EQ(odd->hspacing, 3);

    auto row = restore("\tlayout = \"horizontal\";\n\tjustification = \"center\";\n\thspacing = 4;\n\tvspacing = 5;\n"
                       "\thmargin = 6;\n\tvmargin = 7;\n\tsizeToParent = false;",
        {{10, 10}});
    const std::string written = documentOf(*row);
    // The control's own keys come before the window's name. A missing hspacing fails as well,
    // since npos is the largest value.
    EXPECT_LT(written.find("hspacing"), written.find("name =")) << written;
    auto back = roundTrip(*row);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->layoutKind, LayoutKind::horizontal);
    EXPECT_EQ(back->justification, Justification::center) << written;
    EXPECT_EQ(back->hspacing, 4);
    EXPECT_EQ(back->vspacing, 5);
    EXPECT_EQ(back->hmargin, 6);
    EXPECT_EQ(back->vmargin, 7);
    EXPECT_FALSE(back->sizeToParent);
    EXPECT_EQ(back->getLaidOutChildren().size(), 1u);

    auto copy = std::static_pointer_cast<LayoutControl>(std::shared_ptr<Persistable>(row->clone()));
    // The copy refers to the same child window, so a change to that child is seen through both.
    EXPECT_EQ(copy->getLaidOutChildren().front(), row->getLaidOutChildren().front());
}

} // namespace
