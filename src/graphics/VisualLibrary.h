#pragma once

#include "brask/Singleton.h"

#include <map>
#include <memory>
#include <string>

namespace vx {

class Visual;

// Visuals by name. A name with a definition (meshes/<name>.bpf of the definitions folder) is read
// once and kept; every request gets its own copy. A name without one gets a new one-bone visual
// carrying the mesh of that name from the mesh library.
class VisualLibrary : public Singleton<VisualLibrary> {
public:
    // A copy of the kept visual, else one from the definition, else one around the mesh. False
    // when there is none of them (out may then hold a visual without drawables); the caller
    // reports. Names must be plain resource names.
    bool getVisual(const std::string& name, std::shared_ptr<Visual>& out);
    // A visual whose skeleton is one bone of id 0 at rest, without drawables.
    static std::shared_ptr<Visual> createRootBoneVisual();

    bool isCached(const std::string& name) const { return visuals_.count(name) != 0; }
    // Tests and tools only: forgets every visual.
    void clear() { visuals_.clear(); }

private:
    friend class Singleton<VisualLibrary>;
    VisualLibrary() = default;

    bool findCached(const std::string& name, std::shared_ptr<Visual>& out) const;
    bool loadDefinition(const std::string& name, std::shared_ptr<Visual>& out);
    bool visualFromMesh(const std::string& name, std::shared_ptr<Visual>& out);

    std::map<std::string, std::shared_ptr<Visual>> visuals_;
};

} // namespace vx
