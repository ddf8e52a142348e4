#pragma once

#include "brask/io/Persistable.h"

#include <cstdint>

namespace vx {

// 16-bit indices; made by IndexBufferFactory.
class IndexBuffer : public Persistable {
public:
    explicit IndexBuffer(int indexCount) : indexCount_(indexCount) {}
    const char* getClassName() const override { return "IndexBuffer"; }

    // Sets the indices on the device; false when nothing could be set.
    virtual bool apply() = 0;
    // All indices, or null when the lock fails: callers must then neither write nor draw.
    virtual uint16_t* lock(bool readOnly) = 0;
    virtual void unlock() = 0;

    // The "IndexBuffer" block: the key "indices" with the indices as a little-endian blob. With
    // `noLabel` only the key, for use inside another object's scope.
    bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false) override;
    // Index buffers are read only through IndexBufferFactory: keys are passed over.
    bool restoreKey(const std::string&, ScopedReader&, bool& unknownKey) override
    {
        unknownKey = true;
        return true;
    }

    int indexCount() const { return indexCount_; }

private:
    int indexCount_ = 0;
};

} // namespace vx
