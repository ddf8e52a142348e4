#pragma once

#include "brask/graphics/Drawable.h"
#include "brask/graphics/VertexBuffer.h"
#include "brask/math/Vector3.h"
#include "brask/math/Vector4.h"

#include <memory>
#include <vector>

namespace vx {

// One coloured line; both ends get the colour (red, green, blue, alpha).
struct LineSegment {
    Vector3 start;
    Vector3 end;
    Vector4 color;
};

// Coloured line segments drawn as a line list. The owner appends segments and sets dirty; the
// vertex buffer is rebuilt on the next draw.
class Lines : public Drawable {
public:
    // Builds the buffer when dirty and draws one line per segment. Nothing is drawn without
    // segments, or when the buffer cannot be made or filled (it is tried again next time).
    bool render(int item) override;
    bool update(float seconds, const Boneyard* bones, int boneIndex) override;

    // The label and an empty scope: segments are never stored.
    bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false) override;
    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override;
    const char* getClassName() const override { return "Lines"; }

    std::vector<LineSegment> segments;
    bool dirty = true;

    const std::shared_ptr<VertexBuffer>& vertexBuffer() const { return vertexBuffer_; }

private:
    bool rebuild();

    std::shared_ptr<VertexBuffer> vertexBuffer_;
};

} // namespace vx
