#pragma once

#include "tessera/XmlNode.h"

#include <string>
#include <vector>

namespace vx {

// One saved deck.
struct DeckRecord {
    std::string name;
    std::vector<std::string> cards; // card codes

    bool operator==(const DeckRecord&) const = default;
};

// The name, then the card codes (a list of strings, replacing the old ones); false when either
// cannot be read.
bool readDeckRecord(const XmlNode* node, DeckRecord& out);

} // namespace vx
