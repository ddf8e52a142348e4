#pragma once

#include "brask/io/ObjectBinder.h"
#include "brask/io/Persistable.h"
#include "world/TerrainType.h"
#include "world/TerrainTypeArrayBinder.h"

#include <memory>
#include <string>

namespace vx {

// One tile of a tile set: the terrain kind of each of its six edges and whether it blocks line of
// sight. Edge i faces direction i when the tile is not turned.
//
// Both text forms have the keys "node", "group", "terrain" (six letters) and "blocksLos". A bad
// terrain string fails the key only in the own form; the bound form traces it and goes on.
class HexTile : public Persistable {
    VX_PERSISTABLE_HANDWRITTEN(HexTile)
public:
    template <BinderOf<HexTile> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("node", &HexTile::node)
            .bind("group", &HexTile::group)
            .add(std::make_unique<TerrainTypeArrayBinder<HexTile>>("terrain", &HexTile::terrain, overrideKey))
            .bind("blocksLos", &HexTile::blocksLos);
    }
    BinderBase* getObjectBinder() const override { return &ObjectBinder<HexTile>::instance(); }

    HexTile() = default;
    HexTile(std::string node, std::string group, const EdgeTerrain& terrain, bool blocksLos)
        : node(std::move(node)), group(std::move(group)), terrain(terrain), blocksLos(blocksLos)
    {
    }

    bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false) override;
    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override;

    std::string node;  // map hexes name the tile by it
    std::string group; // kept and written, not used by the rules
    // A tile read without "terrain" is open on every edge.
    EdgeTerrain terrain{};
    bool blocksLos = false;
};

} // namespace vx
