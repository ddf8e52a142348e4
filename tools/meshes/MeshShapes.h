#pragma once

#include "graphics/StaticMesh.h"

#include <memory>
#include <string>

namespace vx::tools {

// Simple textured shapes as static meshes of the engine's Device (position, normal, texture
// coordinate; one submesh with a TextureDef of `texture`, or a PlayerDef where the shape is painted
// in its owner's colour), for the mesh files in data/meshes, the tests and the benchmarks. Faces are wound clockwise as seen from outside, so the default
// culling keeps them. Null when the Device cannot make the buffers.
class MeshShapes {
public:
    // A cube of side 2·half around the origin; each face shows the whole texture.
    static std::shared_ptr<StaticMesh> box(float half, const std::string& texture);
    // A box of half extents `half` around `centre`; each face shows the whole texture.
    static std::shared_ptr<StaticMesh> block(const Vector3& half, const Vector3& centre, const std::string& texture,
                                             bool playerPainted = false);
    // A square of side 2·half at y = 0 facing up, cut into cells × cells squares (at most 255).
    static std::shared_ptr<StaticMesh> plane(float half, int cells, const std::string& texture);
    // A six-sided prism standing on y = 0, corners `radius` from its axis, first corner on +x.
    static std::shared_ptr<StaticMesh> hexPrism(float radius, float height, const std::string& texture,
                                                bool playerPainted = false);
};

} // namespace vx::tools
