#pragma once

#include "graphics/VertexBuffer.h"

#include <memory>

namespace vx {

// Vertices in system memory that never go to the device (the bind pose of skinned meshes).
class SystemVertexBuffer : public VertexBuffer {
public:
    SystemVertexBuffer(const VertexDeclaration& declaration, int elementCount);

    // A new, empty buffer of the same kind.
    std::unique_ptr<Persistable> clone() const override { return std::make_unique<SystemVertexBuffer>(VertexDeclaration(), 0); }

    void* lockRange(int first, int count, bool readOnly) override;
    void unlock() override {}
    // An error: a system-memory buffer cannot be drawn from.
    bool apply() override;

    const std::shared_ptr<uint8_t[]>& vertexData() const { return vertexData_; }

private:
    std::shared_ptr<uint8_t[]> vertexData_;
};

} // namespace vx
