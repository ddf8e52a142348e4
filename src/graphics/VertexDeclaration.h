#pragma once

#include "brask/io/Persistable.h"
#include "platform/graphics/DeviceVertexDeclaration.h"

#include <string>

#include <cstdint>
#include <memory>
#include <vector>

namespace vx {

// One attribute of a vertex: a declaration type and a declaration usage (platform::DeclType,
// platform::DeclUsage codes).
struct VertexElement {
    uint8_t type = 0;
    uint8_t usage = 0;
    bool operator==(const VertexElement&) const = default;
};

// The layout of one vertex: elements one after the other in stream 0, no gaps. Builds the
// device's declaration on first apply; copies share it.
class VertexDeclaration : public Persistable {
    VX_PERSISTABLE_HANDWRITTEN(VertexDeclaration)

    VertexDeclaration() = default;

    // Bytes of an element of that type (0 for unknown types).
    static int elementSize(uint8_t type);

    void addElement(uint8_t type, uint8_t usage) { elements_.push_back({type, usage}); }
    const std::vector<VertexElement>& elements() const { return elements_; }
    void setElements(std::vector<VertexElement> elements);

    int vertexSize() const;
    // The byte offset of the `usageIndex`-th element of that usage; false when there is none.
    bool findElement(uint8_t usage, int usageIndex, int& offset) const;
    // Makes the declaration current on the device.
    bool apply();

    // Text form: the key "elements", an array of "type" and "usage" pairs.
    bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false) override;
    // "elements": false for a malformed or truncated list, which leaves the elements empty.
    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override;

    bool needsRebuild() const { return needsRebuild_; }
    // The device's declaration belongs to a released device: the next apply makes it again.
    void forgetDevice()
    {
        deviceDeclaration_.reset();
        needsRebuild_ = true;
    }
    const std::shared_ptr<platform::DeviceVertexDeclaration>& deviceDeclaration() const { return deviceDeclaration_; }

private:
    bool createDeviceDeclaration();

    std::vector<VertexElement> elements_;
    bool needsRebuild_ = true;
    std::shared_ptr<platform::DeviceVertexDeclaration> deviceDeclaration_;
};

} // namespace vx
