/*
 * Drives a list view from its text definition and checks the windows it builds, its scrolling,
 * selection, sorting, relayout and writing back. The fixture restores the list under a logging
 * screen, so a test can act through bar clicks, row commands or real mouse input, then compare
 * three records: the list's own rows and cells, the keys its selection signal emitted, and the
 * commands that reached the screen. Row windows appear with a frame, so tests that look at slots
 * run one first. A slot is a place on screen, and the row it shows is the top index plus the slot.
 */
#include "ListViewFixture.h"
#include "UiTestTypes.h"
#include "Screens.h"

#include "support/Persistence.h"
#include "support/PlatformGuard.h"
#include "ui/ListView.h"
#include "ui/ListViewTest.h"
#include "ui/WindowManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using vx::test::smallScreen;

// Names three looks and leaves the fourth member, the font, to its default in the struct.
ListViewLooks recordingLooks()
{
    return {"object RecordingVisual { tag = \"selection\"; }", "object RecordingVisual { tag = \"header\"; }",
        "object RecordingVisual { tag = \"slider\"; }"};
}

// Rows keyed 100, 101, ... with the texts "row 0", "r0"; the first cell's colour is its index mod 6.
std::vector<ListRow> numbered(int count)
{
    // Row 7, for example, gets key 107, the text "row 7" in colour 1 (7 mod 6) and "r7" in colour
    // 0. Keys start at 100 so that a key cannot be mistaken for an index or a slot in these tests.
    std::vector<ListRow> made;
    for (int i = 0; i < count; ++i)
        made.push_back({100 + i, {{"row " + std::to_string(i), i % 6}, {"r" + std::to_string(i), 0}}});
    return made;
}

// Makes a row with one cell for a list of two columns, so showing it leaves the second cell of its
// slot unwritten.
ListRow row(int key, const std::string& first)
{
    return {key, {{first, 0}}};
}

// The list of the fixture definition under a logging screen 640 x 480, keys and commands noted.
class ListViewBehaviour : public ::testing::Test {
protected:
    // The body runs after the members below are initialised, so restore() can already use the
    // holder and the log.
    ListViewBehaviour() { list = restore(""); }

    // The extra keys stand last in the definition, so they override a key given earlier, such as
    // the row height. A second call adds another list beside the first under the same holder, and
    // both report into the same keys.
    std::shared_ptr<ListView> restore(const std::string& extraKeys)
    {
        auto made = objectFromText<ListView>(listViewDefinition(recordingLooks(), extraKeys));
        EXPECT_TRUE(made);
        // A failed parse is recorded by the EXPECT above, and the empty list returned keeps
        // callers from dereferencing null.
        if (!made)
            return std::make_shared<ListView>();
        holder->name = "screen";
        holder->size = {640, 480};
        // The holder writes to the same vector the fixture reads, so clearing the log in a test
        // also discards what the screen noted before.
        holder->log = log;
        holder->addChild(false, made);
        made->selectionChanged.connect([this](int key) { keys.push_back(key); });
        return made;
    }
    void frame() { holder->update(0.016f, smallScreen); }
    // Takes a slot, not a row index: with the top index at 9, slot 0 reads "row 9". A slot or
    // column out of range throws from at() and fails the test.
    std::string text(size_t slot, size_t column) const { return list->getRowCells().at(slot).at(column)->text; }
    // Gives one text per slot, empty slots included, so ten slots yield ten entries even for three
    // rows.
    std::vector<std::string> firstColumn() const
    {
        std::vector<std::string> texts;
        for (size_t i = 0; i < list->getRowCells().size(); ++i)
            texts.push_back(text(i, 0));
        return texts;
    }
    // Reads the rows themselves rather than their windows, so rows scrolled out of view count too.
    // "(none)" tells a row without cells from one whose first text is empty.
    std::vector<std::string> rowOrder() const
    {
        std::vector<std::string> texts;
        for (const ListRow& r : list->getRows())
            texts.push_back(r.cells.empty() ? "(none)" : r.cells.front().text);
        return texts;
    }
    Window& slider() const { return *list->scrollbar->trackWindow->sliderWindow; }
    int travel() const { return list->scrollbar->trackWindow->travel(); }
    // Anything but "up" presses the lower button. The reference cast throws if the bar's child is
    // not a button. The click travels through the bar to the list, which passes it on to the
    // screen.
    void clickBar(const std::string& button)
    {
        dynamic_cast<ButtonControl&>(*(button == "up" ? list->scrollbar->upWindow : list->scrollbar->downWindow)).click();
    }
    // Picks the screen's lines by prefix, those of commands 6, 7 and 0. The down button arrives as
    // "command 7 bar", and a child's click as command 0 with the child's name.
    std::vector<std::string> scrollCommands() const
    {
        std::vector<std::string> seen;
        std::copy_if(log->begin(), log->end(), std::back_inserter(seen), [](const std::string& line) {
            return line.starts_with("screen: command 6") || line.starts_with("screen: command 7") ||
                line.starts_with("screen: command 0");
        });
        return seen;
    }
    std::string traced() { return guard.debugOutput().text(); }

    // Declared first, so it is set up before the windows and outlives them.
    PlatformGuard guard;
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<LoggingWindow> holder = std::make_shared<LoggingWindow>();
    std::shared_ptr<ListView> list;
    std::vector<int> keys;
};

TEST_F(ListViewBehaviour, ARestoredListBuildsItsHeaderHighlightBarAndRowSlots)
{
    frame();
    EXPECT_EQ(list->totalWidth, 180);
    // The width is 120 + 60 for the columns plus 16 for the bar; the height is 20 + 10 × 20.
    EXPECT_EQ(list->size, (Vector2i{196, 220})) << "the header's width, the header and ten rows high";
    const auto& header = list->getHeader();
    ASSERT_TRUE(header);
    EXPECT_EQ(header->name, "header");
    EXPECT_EQ(header->size, (Vector2i{196, 20}));
    std::shared_ptr<TextControlDr> rank;
    // A header cell is named after its column with "hd" appended.
    ASSERT_TRUE(header->findChild("Rankhd", rank));
    ASSERT_TRUE(rank);
    EXPECT_EQ(rank->text, "Rank");
    EXPECT_EQ(rank->position, (Vector2i{120, 0}));
    EXPECT_TRUE(rank->clickThrough);
    EXPECT_EQ(rank->font, list->headerFont) << "the header cells share the header font";

    ASSERT_TRUE(list->getHighlight());
    EXPECT_EQ(list->getChildren().front(), list->getHighlight()) << "drawn under the rows";
    EXPECT_FALSE(list->getHighlight()->show) << "hidden until a row is pressed";
    EXPECT_EQ(list->getHighlight()->size, (Vector2i{196, 20}));

    EXPECT_EQ(list->scrollbar->position, (Vector2i{180, 20}));
    // 220 less the header's 20 and the gap of 2 gives 198; the two 16-high buttons then leave 166
    // for the track.
    EXPECT_EQ(list->scrollbar->size, (Vector2i{16, 198})) << "two pixels short of the list's bottom";
    EXPECT_EQ(list->scrollbar->trackWindow->size.y, 166);
    EXPECT_EQ(list->scrollbar->getParent(), list.get());

    ASSERT_EQ(list->getRowCells().size(), 10u);
    ASSERT_EQ(list->getRowButtons().size(), 10u);
    const auto& slot3 = list->getRowCells()[3];
    ASSERT_EQ(slot3.size(), 2u);
    // Slot 3 starts at 20 + 3 × 20 = 80, below the header, and the second column begins where the
    // first ends, at 120.
    EXPECT_EQ(slot3[1]->position, (Vector2i{120, 80}));
    EXPECT_EQ(slot3[1]->size, (Vector2i{60, 20}));
    EXPECT_NE(slot3[0]->font, list->font) << "each cell owns a copy of the font";
    EXPECT_NE(slot3[0]->font, slot3[1]->font);
    EXPECT_EQ(slot3[0]->font->name, "DejaVu Sans");
    const auto& button3 = list->getRowButtons()[3];
    // The name is the slot number, which is how a press tells the list which slot was hit. The
    // button spans the columns and stops short of the bar.
    EXPECT_EQ(button3->name, "3");
    EXPECT_EQ(button3->position, (Vector2i{0, 80}));
    EXPECT_EQ(button3->size, (Vector2i{180, 20}));
    EXPECT_FALSE(button3->visual);
}

TEST_F(ListViewBehaviour, TheBarShowsTheVisiblePartAndItsButtonsScrollOneRowUpToTheLastPage)
{
    frame();
    EXPECT_EQ(slider().size.y, 166) << "no rows: the thumb fills the track";
    EXPECT_EQ(list->scrollbar->getValue(), 0.0f);

    list->setRows(numbered(25));
    // 166 × 10 / 25 = 66.4, truncated to 66, which leaves 166 - 66 = 100 pixels of travel.
    EXPECT_EQ(slider().size.y, 66) << "10/25 of the track";
    EXPECT_EQ(travel(), 100);
    log->clear();
    for (int i = 0; i < 9; ++i)
        clickBar("down");
    EXPECT_EQ(list->getTopIndex(), 9);
    EXPECT_EQ(slider().position.y, static_cast<int>(9.0f / 15.0f * 100.0f));
    EXPECT_EQ(text(0, 0), "row 9");
    EXPECT_EQ(text(9, 1), "r18");
    EXPECT_EQ(scrollCommands().size(), 9u);
    EXPECT_EQ(scrollCommands().back(), "screen: command 7 bar") << "passed on after scrolling";

    // Nine clicks and eight more would make 17, but the top index stops at 25 - 10 = 15.
    for (int i = 0; i < 8; ++i)
        clickBar("down");
    EXPECT_EQ(list->getTopIndex(), 15) << "the last page is full";
    EXPECT_EQ(slider().position.y, 100);
    EXPECT_EQ(text(9, 0), "row 24");
    clickBar("up");
    EXPECT_EQ(list->getTopIndex(), 14);
    for (int i = 0; i < 20; ++i)
        clickBar("up");
    EXPECT_EQ(list->getTopIndex(), 0);
    EXPECT_EQ(slider().position.y, 0);

    // New rows: the slider's place is measured on the travel of the new thumb.
    for (int i = 0; i < 5; ++i)
        clickBar("down");
    // The top index 5 survives the new rows. The thumb shrinks to 16 (16.6 truncated), so the
    // travel is 150 and the slider stands at 5 / 90 × 150, truncated to 8.
    list->setRows(numbered(100));
    EXPECT_EQ(slider().size.y, 16);
    EXPECT_EQ(slider().position.y, static_cast<int>(5.0f / 90.0f * 150.0f));
}

TEST_F(ListViewBehaviour, DraggingTheSliderMovesTheTopRowByTheBarsValue)
{
    frame();
    list->setRows(numbered(25));
    list->scrollbar->setValue(0.5f);
    // Setting the bar's value does not itself scroll the list; the command makes the list read
    // that value.
    list->onCommand(5, "slider");
    EXPECT_EQ(list->getTopIndex(), 7) << "15 × 0.5, truncated";
    EXPECT_EQ(text(0, 0), "row 7");
    list->scrollbar->setValue(1.0f);
    // A command 0 with an empty name is taken as a slider command as well, not as a row press.
    list->onCommand(0, "");
    EXPECT_EQ(list->getTopIndex(), 15);
    EXPECT_THAT(scrollCommands(), IsEmpty()) << "slider commands stay with the list";
}

TEST_F(ListViewBehaviour, APressedRowIsHighlightedFollowedWhileScrollingAndReportedByItsKey)
{
    WindowManager windows;
    windows.setScreenRect(smallScreen);
    windows.addWindow(false, holder, WindowScope::session());
    windows.update(0.016f);
    list->setRows(numbered(25));
    for (int i = 0; i < 5; ++i)
        clickBar("down");

    // The pointer on the fourth visible row: the invisible row button takes the press.
    guard.cursor().setPosition({50, 20 + 3 * 20 + 10});
    // The move comes before the press so that the window under the pointer is known. The event's
    // own numbers are zero; the place comes from the guarded cursor.
    windows.handleInput({InputEvent::mouseMove, 0, 0, 0});
    ASSERT_EQ(windows.mouseOver(), list->getRowButtons()[3]);
    windows.handleInput({InputEvent::leftDown, 0, 0, 0});
    EXPECT_THAT(keys, ElementsAre(108));
    EXPECT_TRUE(list->getHasSelection());
    EXPECT_EQ(list->getSelectedIndex(), 8);
    const auto& highlight = list->getHighlight();
    EXPECT_TRUE(highlight->show);
    EXPECT_EQ(highlight->position, (Vector2i{0, 80}));
    EXPECT_THAT(scrollCommands(), testing::Not(testing::Contains("screen: command 0 3"))) << "not passed on";

    // The top index becomes 6, so row 8 stands in slot 2, at 20 + 2 × 20 = 60.
    clickBar("down");
    EXPECT_EQ(highlight->position, (Vector2i{0, 60})) << "the same row, one slot up";
    ListRow selected;
    ASSERT_TRUE(list->getSelectedRow(selected));
    EXPECT_EQ(selected.key, 108);
    EXPECT_EQ(selected.cells.at(0).text, "row 8");

    for (int i = 0; i < 3; ++i)
        clickBar("down"); // row 8 scrolls out at the top
    windows.update(0.016f);
    EXPECT_FALSE(highlight->show);
    // The top index goes from 9 back to 8, which puts the selected row in slot 0, just below the
    // header. No frame is needed for the highlight to return.
    clickBar("up");
    EXPECT_TRUE(highlight->show);
    EXPECT_EQ(highlight->position, (Vector2i{0, 20}));
    EXPECT_THAT(keys, ElementsAre(108)) << "scrolling emits nothing";
}

TEST_F(ListViewBehaviour, APressBelowTheLastRowOrOnAMadeUpSlotSelectsNothing)
{
    frame();
    list->setRows(numbered(4));
    log->clear();
    // Slots 4 and 9 exist but hold no row, since there are four rows; the negative numbers name no
    // slot at all. In both cases the command is swallowed without reaching the screen.
    for (int slot : {4, 9, -1, -100})
        Window::sendNumberCommand(*list, slot);
    EXPECT_THAT(keys, IsEmpty());
    EXPECT_FALSE(list->getHasSelection());
    EXPECT_THAT(scrollCommands(), IsEmpty());
    ListRow none;
    EXPECT_FALSE(list->getSelectedRow(none));

    Window::sendNumberCommand(*list, 2);
    EXPECT_THAT(keys, ElementsAre(102));
    // A click from another child is not a row: it goes to the parent.
    list->onCommand(0, "refresh");
    // A leading digit is not enough: the whole name has to be a number to count as a row.
    list->onCommand(0, "3x");
    EXPECT_THAT(scrollCommands(), ElementsAre("screen: command 0 refresh", "screen: command 0 3x"));
    EXPECT_THAT(keys, ElementsAre(102));
}

TEST_F(ListViewBehaviour, ASortedListOrdersByTheFirstCellCaseInsensitivelyAndStably)
{
    frame();
    list->sort = true;
    int key = 0;
    for (const char* t : {"beta", "Alpha", "alpha", "10", "9"})
        list->addRow(row(++key, t));
    // The order is by text, not by number, so "10" comes before "9".
    EXPECT_THAT(rowOrder(), ElementsAre("10", "9", "Alpha", "alpha", "beta"));
    EXPECT_EQ(list->getRows()[2].key, 2) << "Alpha was added before alpha";
    EXPECT_THAT(firstColumn(), ElementsAre("10", "9", "Alpha", "alpha", "beta", "", "", "", "", ""));

    // UTF-8 sorts before ASCII; a row without cells sorts as an empty text; more cells than
    // columns are not shown.
    list->addRow({7, {}});
    list->addRow(row(8, "\xc3\xa9t\xc3\xa9"));
    list->addRow({9, {{"_under", 0}, {"x", 0}, {"extra", 0}, {"more", 1}}});
    // "_under" lands after "beta" because letters are compared in upper case: "_" is 95, between
    // "B" at 66 and "b" at 98.
    EXPECT_THAT(rowOrder(), ElementsAre("(none)", "\xc3\xa9t\xc3\xa9", "10", "9", "Alpha", "alpha", "beta", "_under"));
    EXPECT_EQ(text(7, 0), "_under");
    EXPECT_EQ(text(7, 1), "x");

    // Rows set unsorted are sorted by the next add.
    list->setRows({row(1, "c"), row(2, "A"), row(3, "b")});
    EXPECT_THAT(rowOrder(), ElementsAre("c", "A", "b"));
    list->addRow(row(4, "a"));
    EXPECT_THAT(rowOrder(), ElementsAre("A", "a", "b", "c"));

    // "Z" before "[" holds only when folding to upper case (90 < 91; "z" would be 122). Bytes from
    // 0x80 up compare as negative, so they precede ASCII. Equal texts give false both ways, as a
    // strict ordering for a sort requires.
    const struct {
        const char* a;
        const char* b;
        bool before;
    } cases[] = {{"a", "B", true}, {"B", "a", false}, {"ab", "abc", true}, {"abc", "ab", false}, {"Z", "[", true},
        {"\x80", "A", true}, {"A", "\xff", false}, {"same", "SAME", false}, {"", "", false}};
    for (const auto& c : cases)
        EXPECT_EQ(ListView::sortsBefore(c.a, c.b), c.before) << c.a << " " << c.b;
}

TEST_F(ListViewBehaviour, RowChangesKeepTheTopIndexInRangeAndTheSelectionSafe)
{
    frame();
    list->setRows(numbered(25));
    for (int i = 0; i < 12; ++i)
        clickBar("down");
    // Slot 9 under a top index of 12 is row 21, key 121.
    Window::sendNumberCommand(*list, 9); // rows[21]
    ASSERT_EQ(list->getSelectedIndex(), 21);

    list->setRows(numbered(14));
    // Fourteen rows in ten slots allow a top index of at most 4, so 12 is pulled back. Key 121 is
    // not among the new keys 100 to 113, so no selected row is found, yet the selection's key is
    // kept.
    EXPECT_EQ(list->getTopIndex(), 4) << "the last page full";
    EXPECT_EQ(slider().size.y, static_cast<int>(166.0f * 10.0f / 14.0f));
    EXPECT_EQ(slider().position.y, travel()) << "at the end of the new travel";
    EXPECT_EQ(text(9, 0), "row 13");
    ListRow out;
    EXPECT_FALSE(list->getSelectedRow(out)) << "the selected row went with the old rows";
    EXPECT_TRUE(list->getHasSelection());

    // Rows are removed by key, and an unknown key changes nothing. Twelve rows remain, which
    // lowers the highest top index from 4 to 2.
    list->removeRow(100);
    list->removeRow(101);
    list->removeRow(12345);
    EXPECT_EQ(list->getRows().size(), 12u);
    EXPECT_EQ(list->getTopIndex(), 2);
    list->setRows(numbered(3));
    EXPECT_EQ(list->getTopIndex(), 0);
    EXPECT_EQ(slider().size.y, 166);
    EXPECT_THAT(firstColumn(), ElementsAre("row 0", "row 1", "row 2", "", "", "", "", "", "", ""));

    list->clear();
    EXPECT_FALSE(list->getHasSelection());
    EXPECT_THAT(firstColumn(), ElementsAre("", "", "", "", "", "", "", "", "", ""));
    list->addRow(row(5, "first"));
    EXPECT_EQ(text(0, 0), "first");
    EXPECT_EQ(list->getTopIndex(), 0);
}

TEST_F(ListViewBehaviour, TheSelectionFollowsItsRowsKeyThroughAddsRemovalsAndNewRows)
{
    // A sorted list of players, as the player finder keeps it; dave is selected.
    frame();
    list->sort = true;
    list->addRow(row(2, "bob"));
    list->addRow(row(4, "dave"));
    Window::sendNumberCommand(*list, 1);
    ASSERT_THAT(keys, ElementsAre(4));
    // Goes by the return value, since the list may hold a selection whose row is absent.
    const auto selected = [&] {
        ListRow out;
        return list->getSelectedRow(out) ? out.cells.at(0).text : std::string("(none)");
    };
    // Turns the highlight's position back into a slot: y = 60 gives (60 - 20) / 20 = 2.
    const auto highlighted = [&] {
        const auto& highlight = *list->getHighlight();
        return highlight.show ? (highlight.position.y - 20) / 20 : -1;
    };

    // The steps build on one another, so their order matters. After bob goes, the rows are alice,
    // carol, dave; setting them anew puts dave first because that order is kept. Once dave has
    // gone his key is still remembered, so adding key 4 again selects him in slot 1 without a
    // press.
    const struct {
        const char* change;
        std::function<void()> make;
        const char* selected;
        int slot; // of the highlight, -1 hidden
    } steps[] = {
        {"alice comes online, sorted first", [&] { list->addRow(row(1, "alice")); }, "dave", 2},
        {"carol comes online between bob and dave", [&] { list->addRow(row(3, "carol")); }, "dave", 3},
        {"bob goes", [&] { list->removeRow(2); }, "dave", 2},
        {"rows set anew in another order", [&] { list->setRows({row(4, "dave"), row(1, "alice")}); }, "dave", 0},
        {"dave goes", [&] { list->removeRow(4); }, "(none)", -1},
        {"alice goes and comes back", [&] { list->removeRow(1); list->addRow(row(1, "alice")); }, "(none)", -1},
        {"dave comes back", [&] { list->addRow(row(4, "dave")); }, "dave", 1},
    };
    for (const auto& step : steps) {
        step.make();
        frame();
        EXPECT_EQ(selected(), step.selected) << step.change;
        EXPECT_EQ(highlighted(), step.slot) << step.change;
        EXPECT_TRUE(list->getHasSelection()) << step.change;
    }
    EXPECT_THAT(keys, ElementsAre(4)) << "row changes emit nothing";

    // Unlike removing the row, clearing forgets the key, so the same key coming back is not
    // selected.
    list->clear();
    list->addRow(row(4, "dave"));
    EXPECT_EQ(selected(), "(none)") << "a clear drops the selection";
}

TEST_F(ListViewBehaviour, CellsTakeTheirRowsTextsAndColoursAndEmptySlotsOnlyLoseTheirTexts)
{
    frame();
    list->setRows({{1, {{"blue", 1}, {"red", 2}}}, {2, {{"only one", 4}}}});
    // The reference is read again after each change of rows, which rewrites the same cell windows.
    const auto& cells = list->getRowCells();
    EXPECT_EQ(cells[0][0]->font->color, (Vector3i{0, 0, 255}));
    EXPECT_EQ(cells[0][1]->font->color, (Vector3i{255, 0, 0}));
    EXPECT_EQ(cells[1][0]->font->color, (Vector3i{0, 255, 255}));
    EXPECT_EQ(list->font->color, (Vector3i{255, 255, 255})) << "the list's own font is untouched";

    list->setRows({{1, {{"a", 7}}}, {2, {{"b", 0}}}}); // an unknown colour leaves the colour
    EXPECT_EQ(cells[0][0]->font->color, (Vector3i{0, 0, 255}));
    EXPECT_EQ(text(0, 1), "red") << "a row with fewer cells leaves the rest as they were";
    // Without rows, both columns lose their texts, even the "red" left over from an earlier row,
    // while the fonts keep their last colours.
    list->setRows({});
    EXPECT_EQ(text(0, 0), "");
    EXPECT_EQ(text(0, 1), "");
    EXPECT_EQ(cells[0][0]->font->color, (Vector3i{0, 0, 255}));
}

TEST_F(ListViewBehaviour, ALayoutReplacesTheRowWindowsOnlyForANewHeight)
{
    frame();
    list->setRows(numbered(25));
    // Counts direct children, so the bar's own two buttons, which sit deeper in the tree, are left
    // out.
    const auto countButtons = [this] {
        return std::count_if(list->getChildren().begin(), list->getChildren().end(),
            [](const auto& c) { return static_cast<bool>(std::dynamic_pointer_cast<ButtonControl>(c)); });
    };
    EXPECT_EQ(countButtons(), 10);
    // The same height: the very windows stay, so a row under the pointer keeps its hover and press.
    const auto buttonsBefore = list->getRowButtons();
    const auto cellsBefore = list->getRowCells();
    holder->layout({640, 480}, smallScreen);
    frame();
    EXPECT_EQ(list->getRowButtons(), buttonsBefore);
    EXPECT_EQ(list->getRowCells(), cellsBefore);
    EXPECT_EQ(countButtons(), 10);
    EXPECT_EQ(text(3, 0), "row 3");
    // With both edges at 0 the list takes its height from the holder.
    list->bottom = 0;
    list->top = 0;
    holder->size.y = 160; // seven rows below the header
    holder->layout({640, 480}, smallScreen);
    EXPECT_EQ(list->scrollbar->trackWindow->size.y, 160 - 20 - 2 - 32) << "the bar is arranged at once";
    // 160 - 20 - 2 - 32 leaves a track of 106, and 7 of 25 rows visible is 0.28, so the thumb is
    // 29 high.
    EXPECT_EQ(slider().size.y, static_cast<int>(106.0f * 0.28f)) << "so the thumb is measured on the new track";
    holder->layout({640, 480}, smallScreen);
    frame();
    EXPECT_EQ(list->rowCount, 7);
    EXPECT_EQ(list->getRowButtons().size(), 7u);
    EXPECT_EQ(countButtons(), 7) << "the old row buttons are gone with the old cells";
    // Three fixed children, the highlight, header and bar, plus two cells and a button for each of
    // the seven rows.
    EXPECT_EQ(list->getChildren().size(), 3u + 7u * 3u);
    EXPECT_EQ(list->scrollbar->size.y, 160 - 20 - 2);
    EXPECT_EQ(slider().size.y, static_cast<int>(static_cast<float>(list->scrollbar->trackWindow->size.y) * 0.28f));
    EXPECT_EQ(text(6, 0), "row 6");
}

TEST_F(ListViewBehaviour, ARowHeightThatIsNotPositiveGivesNoRowsAndATraceLine)
{
    // The value overrides the 20 given earlier in the definition. The list is restored anew for
    // each height.
    for (const char* height : {"rowHeight = 0;", "rowHeight = -5;"}) {
        SCOPED_TRACE(height);
        auto bad = restore(height);
        frame();
        EXPECT_NE(traced().find("row height"), std::string::npos);
        EXPECT_TRUE(bad->getRowCells().empty());
        EXPECT_EQ(bad->rowCount, 0);
        // Adding rows, scrolling and dragging must all cope with a list that has no slots.
        bad->setRows(numbered(5));
        bad->addRow(row(1, "x"));
        bad->onCommand(7, "bar");
        bad->onCommand(5, "slider");
        frame();
        EXPECT_EQ(bad->getRows().size(), 6u) << "the rows are kept, only not shown";
        EXPECT_TRUE(bad->getRowCells().empty());
    }
}

TEST_F(ListViewBehaviour, AColumnsJustificationIsKeptAndWrittenButTheListIsWrittenAsDefined)
{
    EXPECT_EQ(list->columns.at(0).justification, Justification::left);
    EXPECT_EQ(list->columns.at(1).justification, Justification::center);
    frame();
    // The column's centring stays a stored property; the cell's font remains left-aligned.
    EXPECT_EQ(list->getRowCells()[0][1]->font->justification, Justification::left) << "not applied";
    list->setRows(numbered(25));
    const std::string written = documentOf(*list);
    EXPECT_NE(written.find("justification = \"center\""), std::string::npos) << written;
    EXPECT_EQ(written.find("name = \"header\""), std::string::npos) << "the windows the list made are not written";
    EXPECT_LT(written.find("rowHeight"), written.find("name = \"list\"")) << written;

    auto back = roundTrip(*list);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->columns.size(), 2u);
    EXPECT_EQ(back->columns[1].justification, Justification::center);
    // No frame has run on the list read back, so it has no row windows yet; the written one has
    // had a frame and holds 33 children.
    EXPECT_EQ(back->getChildren().size(), 3u) << "highlight, header and bar once";
    EXPECT_EQ(list->getChildren().size(), 3u + 10u * 3u) << "the written list keeps its windows";

    // The shared pointer takes ownership of the clone. The copy points to the same header and cell
    // windows as the original rather than to new ones.
    auto copy = std::static_pointer_cast<ListView>(std::shared_ptr<Persistable>(list->clone()));
    EXPECT_EQ(copy->getHeader(), list->getHeader());
    EXPECT_EQ(copy->getRowCells(), list->getRowCells());
    EXPECT_EQ(copy->getRows().size(), 25u);
}

TEST_F(ListViewBehaviour, TheTestListFillsItselfWithNumberedRowsAtRestoreAndOnReload)
{
    std::string text = listViewDefinition(recordingLooks());
    // 15 is the length of "object ListView", so just the type name changes and the rest of the
    // definition stays.
    text.replace(text.find("object ListView"), 15, "object ListViewTest");
    auto made = objectFromText<ListViewTest>(text);
    ASSERT_TRUE(made);
    EXPECT_LT(made->getRows().size(), 200u);
    // The row count is the random number modulo 200: 437 gives 37 rows, and 200 gives none.
    // Replacing the source makes the reload repeatable.
    made->random = [] { return 437; };
    made->onCommand(0, "reload");
    ASSERT_EQ(made->getRows().size(), 37u);
    EXPECT_EQ(made->getRows()[36].cells.at(0).text, "36");
    EXPECT_EQ(made->getRows()[36].key, 0);
    made->random = [] { return 200; };
    made->reload();
    EXPECT_TRUE(made->getRows().empty());
}

} // namespace
