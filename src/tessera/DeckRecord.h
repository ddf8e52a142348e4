#pragma once

#include <string>
#include <vector>

namespace vx {

// One saved deck.
struct DeckRecord {
    std::string name;
    std::vector<std::string> cards; // card codes

    bool operator==(const DeckRecord&) const = default;
};

} // namespace vx
