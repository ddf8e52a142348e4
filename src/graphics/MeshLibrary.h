#pragma once

#include "brask/Singleton.h"
#include "brask/math/Vector3.h"
#include "graphics/Mesh.h"

#include <map>
#include <memory>
#include <string>

namespace vx {

// Meshes by name: the first request for a name returns the instance it keeps, every later one a
// copy that shares its buffers. A name is a built-in shape ("quad" and "selected": the quad named
// "quad" with "fury.jpg") or the file meshes/<name>.msh. Also builds the ribbon arrows drawn
// along a curve between two points.
class MeshLibrary : public Singleton<MeshLibrary> {
public:
    // False, with nothing kept, when the name is neither built in nor a mesh file that restores.
    bool getMesh(const std::string& name, std::shared_ptr<Mesh>& out);
    // meshes/<name>.msh as a StaticMesh; false for a name that is not a plain resource name, a
    // missing file or a failed restore (traced).
    bool loadMesh(const std::string& name, std::shared_ptr<Mesh>& out);
    // The shapes built in code; false for any other name (compared exactly).
    bool createBuiltinMesh(const std::string& name, std::shared_ptr<Mesh>& out);

    // A ribbon 3 units wide along the quadratic curve from `tail` (t = 0) through `control` to
    // `head` (t = 1) in `segments` steps: the head texture over the first 3 units of curve from
    // the head, the tail texture (repeating every 3 units) behind. Pursuit arrows use
    // "pursuithead.tga"/"pursuittail.tga", target arrows "targethead.tga"/"targettail.tga".
    // Never cached. Refused ("bad point for createArrow") when head and tail lie more than 100000
    // apart, and for fewer than one segment; out is then left alone.
    bool createArrowMesh(const Vector3& control, const Vector3& head, const Vector3& tail, int segments, bool pursuit,
                         std::shared_ptr<Mesh>& out);

    bool isCached(const std::string& name) const { return cache_.count(name) != 0; }
    // Tests and tools only: forgets every mesh (their device is about to go).
    void clear() { cache_.clear(); }

private:
    friend class Singleton<MeshLibrary>;
    MeshLibrary() = default;

    std::map<std::string, std::shared_ptr<Mesh>> cache_;
};

} // namespace vx
