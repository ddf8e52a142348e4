#pragma once

#include "brask/io/ScopedReader.h"
#include "brask/io/ScopedWriter.h"
#include "world/HexCoord.h"

#include <memory>
#include <string>

#include <vector>

namespace vx {

// A list of hexes with a membership test: the starting hexes of a player slot, the hexes where a
// unit may be placed. Order is kept as read and duplicates stay.
class HexRegion {
public:
    bool contains(const HexCoord& hex) const;

    // Own form: "hexes" = an array of entries "hex" = vec2i(x, y), written also when empty.
    bool write(const std::shared_ptr<ScopedWriter>& writer, bool asDefined, bool omitLabel);
    bool restoreKey(const std::string& key, const std::shared_ptr<ScopedReader>& reader, bool& unknownKey);

    std::vector<HexCoord> hexes;
};

} // namespace vx
