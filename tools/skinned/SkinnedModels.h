#pragma once

#include "graphics/SkinnedMesh.h"
#include "graphics/materials/MaterialDefinition.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vx::skinned {

// One bind-pose vertex as skinned meshes keep it: position, normal, four bone indices, four
// weights, texture coordinate.
struct SkinnedVertex {
    float position[3];
    float normal[3];
    uint8_t bones[4];
    float weights[4];
    float uv[2];
};
static_assert(sizeof(SkinnedVertex) == 52);

// The declaration of SkinnedVertex.
VertexDeclaration skinnedDeclaration();

// A skinned mesh of one submesh (material 0) over these vertices and indices; not yet restored
// (onRestored makes its device buffer and bounds). Null when a buffer cannot be made.
std::shared_ptr<SkinnedMesh> makeSkinnedMesh(const std::vector<SkinnedVertex>& vertices,
                                             const std::vector<uint16_t>& indices,
                                             std::vector<std::shared_ptr<MaterialDefinition>> materials,
                                             std::vector<std::string> boneNames);

} // namespace vx::skinned
