#pragma once

#include "brask/io/ObjectBinder.h"
#include "brask/io/Persistable.h"

#include <cstdint>
#include <string>

namespace vx {

// One hex of a map: the tile lying there, how far it is turned and how high the hex is.
// Both text forms have the keys "tile", "orientation" and "height"; blocksLos is never written.
class MapHex : public Persistable {
    VX_PERSISTABLE_HANDWRITTEN(MapHex)
public:
    template <BinderOf<MapHex> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("tile", &MapHex::tile).bind("orientation", &MapHex::orientation).bind("height", &MapHex::height);
    }
    BinderBase* getObjectBinder() const override { return &ObjectBinder<MapHex>::instance(); }

    // The tile edge that faces direction 0 to 5: edge 0 faces direction `orientation`. An
    // orientation outside 0 to 5 counts modulo 6.
    // Inline: the turn's step table asks it for the six sides of every hex of the map.
    int tileEdge(int direction) const
    {
        const int turn = orientation % 6;
        return ((direction % 6 - turn) % 6 + 12) % 6;
    }

    // Own form: orientation and height are written and read as unsigned values.
    bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false) override;
    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override;

    std::string tile;        // node name of a tile of the map's tile set
    int32_t orientation = 0; // in 60 degree steps
    int32_t height = 0;      // compared between hexes only
    bool blocksLos = false;  // copied from the tile by the map
};

} // namespace vx
