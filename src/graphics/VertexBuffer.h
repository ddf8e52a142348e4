#pragma once

#include "brask/io/Persistable.h"
#include "graphics/VertexDeclaration.h"

#include <memory>

namespace vx {

// Vertices of one declaration. Every kind is made by VertexBufferFactory; the buffer's size in
// bytes is always elementCount x vertexSize.
class VertexBuffer : public Persistable {
public:
    VertexBuffer(const VertexDeclaration& declaration, int elementCount)
        : declaration_(declaration), elementCount_(elementCount)
    {
    }
    const char* getClassName() const override { return "VertexBuffer"; }

    // A pointer to vertex `first` of `count` locked vertices, or null when the range lies
    // outside the buffer or the lock fails: callers must then neither write nor draw.
    virtual void* lockRange(int first, int count, bool readOnly) = 0;
    // All vertices.
    void* lock(bool readOnly) { return lockRange(0, elementCount_, readOnly); }
    virtual void unlock() = 0;
    // Binds the buffer as stream 0 with its declaration; false when nothing could be bound.
    virtual bool apply() = 0;

    // The "VertexBuffer" block: declaration, element count and the vertices as a blob. False,
    // with no vertices written, when the buffer cannot be read back.
    bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false) override;
    // Vertex buffers are read only through VertexBufferFactory: every key is refused.
    bool restoreKey(const std::string&, ScopedReader&, bool& unknownKey) override
    {
        unknownKey = false;
        return false;
    }

    VertexDeclaration& declaration() { return declaration_; }
    const VertexDeclaration& declaration() const { return declaration_; }
    int elementCount() const { return elementCount_; }
    int sizeInBytes() const { return elementCount_ * declaration_.vertexSize(); }

protected:
    bool inRange(int first, int count) const
    {
        return first >= 0 && count > 0 && first <= elementCount_ && count <= elementCount_ - first;
    }

private:
    VertexDeclaration declaration_;
    int elementCount_ = 0;
};

} // namespace vx
