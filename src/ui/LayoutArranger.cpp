/*
 * Works out positions for a list of windows and applies them through moveTo, which resets the
 * transform with each new position. Windows that placed() rejects are skipped before the running
 * position advances, so they leave no gap. The rows and the column advance by each window's own
 * size, the grid by a fixed cell, and centredRow measures first, then leaves the placing to row.
 */
#include "ui/LayoutArranger.h"

namespace vx {

namespace {

void moveTo(Window& window, int x, int y)
{
    window.position = {x, y};
    window.resetTransform();
}

} // namespace

void LayoutArranger::tile(const Windows& windows, int width) const
{
    if (windows.empty())
        return;
    // The first window sets the cell even when it is itself skipped below.
    const Window& first = *windows.front();
    const int cellWidth = first.size.x + hspacing;
    const int cellHeight = first.size.y + vspacing;
    // A cell without width, or a container narrower than one cell, still gets one column.
    int columns = cellWidth > 0 ? (width - 2 * hmargin) / cellWidth : 1;
    if (columns < 1)
        columns = 1;
    int c = 0;
    int r = 0;
    for (const auto& w : windows) {
        if (!placed(*w))
            continue;
        if (c >= columns) {
            c = 0;
            ++r;
        }
        // With cells of 100, margins of 10 and a width of 320, 300 / 100 gives 3 columns, so the
        // fourth window lands at x 10 in the second row.
        moveTo(*w, c * cellWidth + hmargin, r * cellHeight + vmargin);
        ++c;
    }
}

void LayoutArranger::row(const Windows& windows, int x) const
{
    for (const auto& w : windows) {
        if (!placed(*w))
            continue;
        moveTo(*w, x, vmargin);
        x += w->size.x + hspacing;
    }
}

void LayoutArranger::centredRow(const Windows& windows, int width) const
{
    int total = 0;
    int count = 0;
    for (const auto& w : windows) {
        if (placed(*w)) {
            total += w->size.x;
            ++count;
        }
    }
    if (count == 0)
        return;
    // Widths 40 and 60 with spacing 10 take 110; in a width of 300 the row starts at 150 - 55 =
    // 95.
    row(windows, width / 2 - (total + (count - 1) * hspacing) / 2);
}

void LayoutArranger::rightRow(const Windows& windows, int width) const
{
    int x = width - hmargin;
    // Walked backwards from the right edge, so the last window ends at the margin and the list's
    // order still reads left to right.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        Window& w = **it;
        if (!placed(w))
            continue;
        x -= w.size.x;
        moveTo(w, x, vmargin);
        x -= hspacing;
    }
}

void LayoutArranger::column(const Windows& windows) const
{
    int y = vmargin;
    for (const auto& w : windows) {
        if (!placed(*w))
            continue;
        moveTo(*w, hmargin, y);
        y += w->size.y + vspacing;
    }
}

} // namespace vx
