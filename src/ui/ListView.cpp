#include "ui/ListView.h"

#include "brask/Trace.h"
#include "ui/UiColorRgb.h"
#include "ui/WindowCommandType.h"

#include <algorithm>
#include <charconv>
#include <locale>

namespace vx {

VX_DEFINE_PERSISTABLE(ListView)
VX_REGISTER_PERSISTABLE(ListView)

namespace {

// Closes a window the list made and lets its parent drop it once the close completes.
void discard(Window& window)
{
    window.clearPendingEvents();
    window.executeEvent("close");
    window.removeOnClose = true;
}

// Whether the list's row slots stand where building `count` of them below `top` would put them.
bool slotsInPlace(const ListView& list, int count, int top)
{
    const auto& buttons = list.getRowButtons();
    const auto& cells = list.getRowCells();
    if (list.rowHeight <= 0 || buttons.size() != static_cast<size_t>(count) || cells.size() != buttons.size())
        return false;
    for (int i = 0; i < count; ++i) {
        const int y = top + i * list.rowHeight;
        const auto& button = *buttons[static_cast<size_t>(i)];
        if (button.removeOnClose || button.size != Vector2i{list.totalWidth, list.rowHeight} ||
            button.position != Vector2i{0, y})
            return false;
        const auto& row = cells[static_cast<size_t>(i)];
        if (row.size() != list.columns.size())
            return false;
        int x = 0;
        for (size_t c = 0; c < row.size(); ++c) {
            if (row[c]->size != Vector2i{list.columns[c].width, list.rowHeight} || row[c]->position != Vector2i{x, y})
                return false;
            x += list.columns[c].width;
        }
    }
    return true;
}

const std::string& sortText(const ListRow& row)
{
    static const std::string empty;
    return row.cells.empty() ? empty : row.cells.front().text;
}

bool rowSortsBefore(const ListRow& a, const ListRow& b)
{
    return ListView::sortsBefore(sortText(a), sortText(b));
}

// The slot of a row button's name: the whole name in decimal.
bool parseSlot(const std::string& text, int& slot)
{
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, slot);
    return error == std::errc() && at == end;
}

} // namespace

void ListView::bindFields(ObjectBinder<ListView>& b)
{
    b.bind("rowHeight", &ListView::rowHeight)
        .bind("rowCount", &ListView::rowCount)
        .bind("columns", &ListView::columns)
        .bind("headerFont", &ListView::headerFont)
        .bind("font", &ListView::font)
        .bind("headerVisual", &ListView::headerVisual)
        .bind("selectionVisual", &ListView::selectionVisual)
        .bind("scrollbar", &ListView::scrollbar)
        .bind("sort", &ListView::sort)
        .base<Window>();
}

bool ListView::sortsBefore(const std::string& a, const std::string& b)
{
    // The classic locale whatever the process's global one is, so the order never changes.
    static const std::ctype<char>& ctype = std::use_facet<std::ctype<char>>(std::locale::classic());
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const auto x = static_cast<signed char>(ctype.toupper(a[i]));
        const auto y = static_cast<signed char>(ctype.toupper(b[i]));
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

// --- rows ---

void ListView::clear()
{
    for (const auto& slot : rowCells) {
        for (const auto& cell : slot)
            cell->text.clear();
    }
    hasSelection = false;
    hideSelection();
    rows.clear();
    rowsSorted = true;
    topIndex = 0;
}

void ListView::addRow(const ListRow& row)
{
    const int shownSlot = selectedIndex - topIndex;
    if (sort && rowsSorted) {
        // Where a stable sort would put it: after every row that does not sort after it.
        rows.insert(std::upper_bound(rows.begin(), rows.end(), row, rowSortsBefore), row);
    } else {
        rows.push_back(row);
        rowsSorted = rows.size() == 1;
        if (sort) {
            std::stable_sort(rows.begin(), rows.end(), rowSortsBefore);
            rowsSorted = true;
        }
    }
    updateScrollThumb();
    updateScrollPosition();
    followSelection(shownSlot);
    refreshRows();
}

void ListView::removeRow(int key)
{
    const int shownSlot = selectedIndex - topIndex;
    std::erase_if(rows, [key](const ListRow& row) { return row.key == key; });
    if (rows.empty())
        rowsSorted = true;
    clampTopIndex();
    updateScrollThumb();
    updateScrollPosition();
    followSelection(shownSlot);
    refreshRows();
}

void ListView::setRows(const std::vector<ListRow>& newRows)
{
    const int shownSlot = selectedIndex - topIndex;
    rows = newRows;
    rowsSorted = rows.size() <= 1;
    clampTopIndex();
    // The thumb first: the slider's travel depends on it.
    updateScrollThumb();
    updateScrollPosition();
    followSelection(shownSlot);
    refreshRows();
}

void ListView::followSelection(int shownSlot)
{
    if (!hasSelection)
        return;
    const bool wasFound = selectedIndex != noRow;
    const auto hasKey = [this](const ListRow& r) { return r.key == selectedKey; };
    if (selectedIndex == noRow || selectedIndex >= rowTotal() || !hasKey(rows[static_cast<size_t>(selectedIndex)])) {
        const auto found = std::find_if(rows.begin(), rows.end(), hasKey);
        selectedIndex = found == rows.end() ? noRow : static_cast<int>(found - rows.begin());
    }
    // Shown again only when it moved: showing runs the highlight's "open" event.
    if (selectedIndex != noRow && selectedIndex - topIndex != shownSlot)
        showSelection(selectedIndex - topIndex);
    else if (selectedIndex == noRow && wasFound)
        hideSelection();
}

bool ListView::getSelectedRow(ListRow& out) const
{
    // Rows removed or replaced since the press may have taken the selected one with them.
    if (!hasSelection || selectedIndex == noRow)
        return false;
    out = rows[static_cast<size_t>(selectedIndex)];
    return true;
}

void ListView::clampTopIndex()
{
    topIndex = std::min(topIndex, std::max(0, rowTotal() - rowCount));
}

void ListView::refreshRows()
{
    for (size_t i = 0; i < rowCells.size(); ++i) {
        const auto& cells = rowCells[i];
        const size_t index = static_cast<size_t>(topIndex) + i;
        if (index >= rows.size()) {
            for (const auto& cell : cells)
                cell->text.clear();
            continue;
        }
        // Cells beyond the columns are not shown; cell windows beyond the row's cells keep their text.
        const auto& shown = rows[index].cells;
        for (size_t c = 0; c < std::min(shown.size(), cells.size()); ++c) {
            cells[c]->text = shown[c].text;
            if (cells[c]->font)
                uiColorRgb(shown[c].color, cells[c]->font->color);
        }
    }
}

// --- building ---

bool ListView::rowHeightUsable() const
{
    if (rowHeight > 0)
        return true;
    Trace::print("list view %s: row height %d is not positive, it shows no rows", name.c_str(), rowHeight);
    return false;
}

bool ListView::onRestored()
{
    if (rowCells.empty()) {
        definedChildren = children;
        build();
    }
    return Window::onRestored();
}

void ListView::build()
{
    totalWidth = 0;
    for (const ColumnDef& column : columns)
        totalWidth += column.width;
    rowHeightUsable();
    const int band = std::max(rowHeight, 0);
    rowCount = std::max(rowCount, 0);

    if (header)
        discard(*header);
    header = buildHeader(band);
    size = {header->size.x, header->size.y + rowCount * band};
    resetTransform();
    addChild(false, header);
    header->left = 0;
    header->right = 0;
    header->applyAnchors();

    if (highlightWindow)
        discard(*highlightWindow);
    highlightWindow = std::make_shared<Window>();
    highlightWindow->setVisual(selectionVisual);
    highlightWindow->size = {header->size.x, band};
    // Hidden until a row is pressed; first, so that the rows are drawn over it.
    highlightWindow->clearPendingEvents();
    highlightWindow->executeEvent("close");
    addChild(true, highlightWindow);
    highlightWindow->left = 0;
    highlightWindow->right = 0;
    highlightWindow->applyAnchors();

    if (scrollbar)
        addChild(false, scrollbar);
}

std::shared_ptr<Window> ListView::buildHeader(int height) const
{
    auto made = std::make_shared<Window>();
    made->name = "header";
    int x = 0;
    for (const ColumnDef& column : columns) {
        auto cell = std::make_shared<TextControlDr>();
        cell->text = column.name;
        cell->name = column.name + "hd";
        cell->size = {column.width, height};
        cell->position = {x, 0};
        cell->font = headerFont;
        cell->onRestored();
        // The header takes presses without effect: no sorting or selecting by a caption.
        cell->clickThrough = true;
        made->setVisual(headerVisual);
        made->addChild(false, cell);
        x += column.width;
    }
    made->size = {totalWidth + (scrollbar ? scrollbar->size.x : 0), height};
    made->onRestored();
    return made;
}

void ListView::buildRows()
{
    for (const auto& slot : rowCells) {
        for (const auto& cell : slot)
            discard(*cell);
    }
    for (const auto& button : rowButtons)
        discard(*button);
    rowCells.clear();
    rowButtons.clear();
    if (!rowHeightUsable())
        return;
    const int top = headerHeight();
    for (int i = 0; i < rowCount; ++i) {
        std::vector<std::shared_ptr<TextControlDr>> cells;
        int x = 0;
        for (const ColumnDef& column : columns) {
            auto cell = std::make_shared<TextControlDr>();
            cell->size = {column.width, rowHeight};
            if (font)
                cell->font = std::make_shared<Font>(*font);
            cell->onRestored();
            cell->clickThrough = true;
            cell->setEnabled(true);
            cell->position = {x, top + i * rowHeight};
            addChild(false, cell);
            cells.push_back(cell);
            x += column.width;
        }
        rowCells.push_back(std::move(cells));

        // Invisible; a press on it sends command 0 with the slot's number to the list.
        auto button = std::make_shared<ButtonControl>();
        button->size = {totalWidth, rowHeight};
        button->position = {0, top + rowHeight * i};
        button->name = std::to_string(i);
        addChild(false, button);
        rowButtons.push_back(button);
    }
}

bool ListView::layout(const Vector2i& screenSize, const platform::Rect& parentRect)
{
    const bool result = Window::layout(screenSize, parentRect);
    const int top = headerHeight();
    if (scrollbar) {
        // Two pixels short: the bar's "down" ends two pixels below the bar.
        scrollbar->size.y = size.y - top - 2;
        scrollbar->position = {size.x - scrollbar->size.x, top};
        scrollbar->resetTransform();
        // Arranged for its new height now, so that the thumb below is measured on the new track.
        scrollbar->layout(screenSize, absoluteRect);
    }
    rowCount = rowHeight > 0 ? std::max(0, (size.y - top) / rowHeight) : 0;
    // Slots that already fit stay: a row the pointer rests on keeps its button, and with it the
    // hover and a press under way.
    if (!slotsInPlace(*this, rowCount, top))
        buildRows();
    updateScrollThumb();
    updateScrollPosition();
    refreshRows();
    return result;
}

// --- selection and scrolling ---

void ListView::onCommand(int type, const std::string& commandName)
{
    switch (type) {
    case WindowCommandType::click: {
        if (commandName.empty()) {
            syncFromScrollBar();
            refreshRows();
            return;
        }
        int slot = 0;
        if (parseSlot(commandName, slot)) {
            pressRow(slot);
            return;
        }
        break; // another child's click is for the parent
    }
    case WindowCommandType::sliderMoved:
        syncFromScrollBar();
        refreshRows();
        return;
    case WindowCommandType::scrollUp:
        scrollBy(-1);
        break;
    case WindowCommandType::scrollDown:
        scrollBy(1);
        break;
    default:
        break;
    }
    Window::onCommand(type, commandName);
}

void ListView::pressRow(int slot)
{
    // A press below the last row, or a made-up negative slot, selects nothing.
    if (slot < 0 || slot >= rowTotal() - topIndex)
        return;
    showSelection(slot);
    selectedIndex = topIndex + slot;
    selectedKey = rows[static_cast<size_t>(selectedIndex)].key;
    hasSelection = true;
    selectionChanged(selectedKey);
}

void ListView::showSelection(int slot)
{
    if (!highlightWindow)
        return;
    if (slot < 0 || slot >= rowCount || static_cast<size_t>(slot) >= rowButtons.size()) {
        hideSelection();
        return;
    }
    highlightWindow->position = rowButtons[static_cast<size_t>(slot)]->position;
    highlightWindow->resetTransform();
    highlightWindow->setShown(true, false);
}

void ListView::hideSelection()
{
    if (!highlightWindow)
        return;
    highlightWindow->clearPendingEvents();
    highlightWindow->executeEvent("close");
}

void ListView::scrollBy(int step)
{
    if (step < 0 ? topIndex < 1 : topIndex >= rowTotal() - rowCount)
        return;
    topIndex += step;
    updateScrollPosition();
    if (hasSelection)
        showSelection(selectedIndex - topIndex);
    refreshRows();
}

void ListView::syncFromScrollBar()
{
    const float v = scrollbar ? scrollbar->getValue() : 0.0f;
    topIndex = static_cast<int>(static_cast<float>(std::max(0, rowTotal() - rowCount)) * v);
    if (hasSelection)
        showSelection(selectedIndex - topIndex);
}

void ListView::updateScrollThumb()
{
    if (!scrollbar)
        return;
    const float fraction =
        rows.empty() ? 1.0f : std::min(1.0f, static_cast<float>(rowCount) / static_cast<float>(rows.size()));
    scrollbar->setThumbSize(fraction);
}

void ListView::updateScrollPosition()
{
    if (!scrollbar)
        return;
    const int travel = rowTotal() - rowCount;
    scrollbar->setValue(travel >= 1 ? static_cast<float>(topIndex) / static_cast<float>(travel) : 0.0f);
}

// --- persistence ---

bool ListView::preWrite()
{
    // A list never built holds only what it was given.
    writingDefined = static_cast<bool>(header);
    if (writingDefined) {
        madeChildren = std::move(children);
        children = definedChildren;
    }
    return Window::preWrite();
}

bool ListView::postWrite()
{
    if (writingDefined) {
        children = std::move(madeChildren);
        madeChildren.clear();
        writingDefined = false;
    }
    return Window::postWrite();
}

} // namespace vx
