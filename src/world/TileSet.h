#pragma once

#include "brask/io/ObjectBinder.h"
#include "brask/io/Persistable.h"
#include "world/HexTile.h"

#include <string>
#include <vector>

namespace vx {

// The tiles of a map and the name of the visual that draws them.
//
// Two text forms: bound (under a map's "tileSet" key and in ".bp2" documents), "tiles" = an array
// of HexTile objects and no key while empty; and its own form, "tiles" = an array of entries
// "tile" = HexTile object. A tile set made from a named definition writes only that name.
class TileSet : public Persistable {
    VX_PERSISTABLE_HANDWRITTEN(TileSet)
public:
    template <BinderOf<TileSet> Binder>
    static void bindFields(Binder& b) { b.bind("visual", &TileSet::visual).bind("tiles", &TileSet::tiles); }
    BinderBase* getObjectBinder() const override { return &ObjectBinder<TileSet>::instance(); }

    // Copies the first tile, in list order, whose node is exactly name.
    bool findTile(const std::string& name, HexTile& tile) const;
    // The same tile in place (null for none), valid while the tiles stay as they are.
    const HexTile* find(const std::string& name) const;
    // Terrain of edge 0 to 5 of the first tile named name; false when there is none or the edge
    // is out of range.
    bool edgeTerrain(const std::string& name, int edge, TerrainType& type) const;

    bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false) override;
    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override;

    std::string visual;
    std::vector<HexTile> tiles;
};

} // namespace vx
