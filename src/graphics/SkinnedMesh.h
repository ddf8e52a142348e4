#pragma once

#include "graphics/Mesh.h"

#include <string>
#include <vector>

namespace vx {

// A mesh whose vertices follow the bones of the visual that carries it. The bind pose stays in
// system memory (position, normal, four blend indices as bytes, four blend weights, texture
// coordinate); every update blends it with the visual's bone matrices, relative to bone 0, into
// the mesh's own device buffer, which is then drawn like any mesh. Copies share the bind pose and
// get their own device buffer. The bounds stay those of the bind pose.
//
// Text form: "boneIdMap" (an array of "name" strings, at most 256), then the mesh keys with the
// bind pose as "vertexBuffer", then the drawable keys.
class SkinnedMesh : public Mesh {
public:
    static constexpr const char* staticClassName = "SkinnedMesh";
    static constexpr int maxBones = 256;

    // Where skinning reads and writes in a vertex; found in the declaration of the bind pose.
    struct Layout {
        int stride = 0;
        int position = 0;
        int normal = 0;
        int blendIndices = 0;
        int blendWeights = 0;
        int texCoord = 0;
    };

    SkinnedMesh() = default;
    // A mesh built in code around a bind pose in system memory; onRestored readies it.
    SkinnedMesh(std::shared_ptr<VertexBuffer> bindVertices, std::shared_ptr<IndexBuffer> indexBuffer,
                MeshDictionary dictionary, std::vector<std::shared_ptr<MaterialDefinition>> materialDefinitions);
    // Shares the bind pose and the indices; its own device buffer.
    SkinnedMesh(const SkinnedMesh& other);
    SkinnedMesh& operator=(const SkinnedMesh&) = delete;

    const char* getClassName() const override { return staticClassName; }
    std::unique_ptr<Persistable> clone() const override { return std::make_unique<SkinnedMesh>(*this); }

    // Skins the bind pose with the bone matrices into the device buffer.
    bool update(float seconds, const Boneyard* bones, int boneIndex) override;
    // The skinned vertices already hold the bones: always the identity.
    void boneMatrix(const Boneyard* bones, int index, Matrix43& out) const override;

    bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false) override;
    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override;
    // Refuses a bind pose without the five skinning elements or with submeshes outside the
    // buffers (traced); then the materials, the device buffer and the bounds.
    bool onRestored() override;

    // A device buffer of the bind pose's declaration and size becomes the mesh's buffer.
    void createDeviceVertices();
    // The box of the bind-pose positions of every submesh triangle; empty without a bind pose.
    void computeBounds();

    // The offsets of the five skinning elements; false when one is missing or does not fit.
    static bool findLayout(const VertexDeclaration& declaration, Layout& layout);

    const std::vector<std::string>& boneNames() const { return boneNames_; }
    int boneCount() const { return static_cast<int>(boneNames_.size()); }
    void setBoneNames(std::vector<std::string> names) { boneNames_ = std::move(names); }
    const std::shared_ptr<VertexBuffer>& bindVertices() const { return bindVertices_; }

private:
    bool readBoneNames(ScopedReader& reader);

    std::vector<std::string> boneNames_;
    std::shared_ptr<VertexBuffer> bindVertices_;
};

} // namespace vx
