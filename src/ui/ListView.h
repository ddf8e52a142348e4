#pragma once

#include "ui/ButtonControl.h"
#include "ui/ColumnDef.h"
#include "ui/Font.h"
#include "ui/ListRow.h"
#include "brask/Signal.h"
#include "ui/TextControlDr.h"
#include "ui/VScrollBar.h"
#include "ui/Window.h"

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace vx {

// The toolkit's multi-column list: a header of column captions, a fixed number of visible row
// slots below it, an optional vertical scroll bar along the right edge and a highlight over the
// selected row. Screens fill it with rows of text cells from server replies; a press on a row
// emits selectionChanged with the row's key. Each slot is a text cell per column and an invisible
// button across the row; scrolling and row changes only rewrite the cells' texts and colours,
// and a layout makes the slots anew only when the list's height or columns call for others.
class ListView : public Window {
    VX_PERSISTABLE(ListView)

public:
    static void bindFields(ObjectBinder<ListView>& b);

    ListView() = default;

    // Empties every cell, drops the selection (hiding the highlight) and all rows, back to the top.
    void clear();
    // Row changes keep the selection on its row's key: the highlight follows the row to its new
    // place, and a selection whose row is gone selects nothing until a row of its key comes back.
    // Appends a copy; with sort set the rows are kept in order of their first cells.
    void addRow(const ListRow& row);
    // Removes every row of the key.
    void removeRow(int key);
    // Replaces all rows, unsorted.
    void setRows(const std::vector<ListRow>& newRows);
    // The selected row; false without a selection or while no row has its key.
    bool getSelectedRow(ListRow& out) const;

    // Places the scroll bar and makes the row slots for the list's height, unless those it has fit.
    bool layout(const Vector2i& screenSize, const platform::Rect& parentRect) override;
    // Row presses (0 and the slot number), the bar's slider (5, or 0 without a name) and its
    // buttons (6 and 7, passed on after scrolling); anything else goes to the parent.
    void onCommand(int type, const std::string& commandName) override;
    // Builds the header, the highlight and the scroll bar the first time.
    bool onRestored() override;
    // A written list holds what its definition held, not the windows it made.
    bool preWrite() override;
    bool postWrite() override;

    // The order of sorted rows: byte by byte, each upper-cased as in the "C" locale and compared as
    // a signed byte (so UTF-8 sequences sort before ASCII), a prefix first; numbers as text.
    static bool sortsBefore(const std::string& a, const std::string& b);

    int getTopIndex() const { return topIndex; }
    bool getHasSelection() const { return hasSelection; }
    int getSelectedIndex() const { return selectedIndex; }
    const std::vector<ListRow>& getRows() const { return rows; }
    const std::shared_ptr<Window>& getHeader() const { return header; }
    const std::shared_ptr<Window>& getHighlight() const { return highlightWindow; }
    const std::vector<std::vector<std::shared_ptr<TextControlDr>>>& getRowCells() const { return rowCells; }
    const std::vector<std::shared_ptr<ButtonControl>>& getRowButtons() const { return rowButtons; }

    signal1<int> selectionChanged;

    // Height of the header and of each row; a list without a positive height shows no rows.
    int rowHeight = 0;
    int totalWidth = 0;
    int rowCount = 0;
    std::vector<ColumnDef> columns;
    std::shared_ptr<Font> headerFont;
    // Each row cell draws with its own copy, so that cells can differ in colour.
    std::shared_ptr<Font> font;
    std::shared_ptr<WindowVisual> headerVisual;
    std::shared_ptr<WindowVisual> selectionVisual;
    std::shared_ptr<VScrollBar> scrollbar;
    bool sort = false;

private:
    void build();
    std::shared_ptr<Window> buildHeader(int height) const;
    void buildRows();
    // Rows need a positive height; false, with a trace line, otherwise.
    bool rowHeightUsable() const;
    int headerHeight() const { return header ? header->size.y : 0; }
    int rowTotal() const { return static_cast<int>(rows.size()); }

    void pressRow(int slot);
    // After a row change: finds the selected key's row again (the one at the old index first,
    // for rows sharing a key) and moves the highlight from the slot it stood on.
    void followSelection(int shownSlot);
    void showSelection(int slot);
    void hideSelection();
    void scrollBy(int step);
    void syncFromScrollBar();
    void updateScrollThumb();
    void updateScrollPosition();
    void clampTopIndex();
    void refreshRows();

    std::shared_ptr<Window> header;
    std::vector<ListRow> rows;
    std::vector<std::vector<std::shared_ptr<TextControlDr>>> rowCells;
    std::vector<std::shared_ptr<ButtonControl>> rowButtons;
    std::shared_ptr<Window> highlightWindow;
    // The selected index while no row has the selected key.
    static constexpr int noRow = -1;
    bool hasSelection = false;
    int selectedIndex = 0;
    int selectedKey = 0;
    int topIndex = 0;
    // The rows are in sorted order, so a sorted add only has to find its place.
    bool rowsSorted = true;
    // The children of the definition, which a written list holds instead of the ones it made.
    std::list<std::shared_ptr<Window>> definedChildren;
    std::list<std::shared_ptr<Window>> madeChildren;
    bool writingDefined = false;
};

} // namespace vx
