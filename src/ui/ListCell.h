#pragma once

#include <string>

namespace vx {

// One cell of a list row: its text and the index of its colour (uiColorRgb, 0..5).
struct ListCell {
    std::string text;
    int color = 0;
};

} // namespace vx
