#pragma once

#include "brask/io/Persistable.h"
#include "graphics/Submesh.h"

#include <vector>

namespace vx {

// The submeshes of a mesh, in order. Text form: the key "submeshArray", an array of groups of the
// five keys "minVert", "vertRange", "start", "faceCount", "materialId" (in that order, integers).
class MeshDictionary : public Persistable {
    VX_PERSISTABLE_HANDWRITTEN(MeshDictionary)

    MeshDictionary() = default;
    explicit MeshDictionary(std::vector<Submesh> submeshes) : submeshes(std::move(submeshes)) {}

    bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false) override;
    // A group with a missing, misnamed or unreadable key fails the key (and the restore).
    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override;
    bool preRestore() override
    {
        submeshes.clear();
        return true;
    }

    std::vector<Submesh> submeshes;
};

} // namespace vx
