#pragma once

#include <cstdint>

namespace vx {

// One index range of a mesh, drawn as a triangle list with one material.
struct Submesh {
    int32_t minVert = 0;    // lowest vertex index the range uses
    int32_t vertRange = 0;  // vertices from minVert that it spans
    int32_t start = 0;      // first index in the index buffer
    int32_t faceCount = 0;  // triangles, three indices each
    int32_t materialId = 0; // index into the mesh's materials

    bool operator==(const Submesh&) const = default;
};

} // namespace vx
