#pragma once

#include "ui/ListCell.h"

#include <vector>

namespace vx {

// One row of a list view: the caller's key and one cell per column, left to right. Rows come from
// server replies: a row may have any number of cells; cells beyond the columns are not shown.
struct ListRow {
    int key = 0;
    std::vector<ListCell> cells;
};

} // namespace vx
