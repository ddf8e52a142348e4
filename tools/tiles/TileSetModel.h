#pragma once

#include "graphics/Visual.h"

#include <array>
#include <memory>
#include <string>

namespace vx::tools {

// The temperate tile set: one visual whose skeleton is a root bone with one bone per tile, each
// carrying that tile's mesh, a hexagonal slab of radius 5 (corners on ±x) one unit thick on the
// tile's own texture "tile_<name>.png". A tile's bone sits on the slab's top face, so a piece
// placed by the inverse of the bone's transform has its ground at the piece's height.
class TileSetModel {
public:
    static constexpr float radius = 5.0f;
    static constexpr float thickness = 1.0f;
    static constexpr std::array<const char*, 6> tiles{"grass", "forest", "road", "crater", "water", "rocks"};

    // Null when the Device cannot make the meshes.
    static std::shared_ptr<Visual> build();
    static std::string textureOf(const std::string& tile) { return "tile_" + tile + ".png"; }
};

} // namespace vx::tools
