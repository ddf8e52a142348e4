#pragma once

#include "brask/math/Vector3.h"
#include "brask/math/Vector4.h"
#include "graphics/Drawable.h"
#include "graphics/VertexBuffer.h"

#include <memory>
#include <vector>

namespace vx {

class Effect;

// One coloured line; both ends get the colour (red, green, blue, alpha).
struct LineSegment {
    Vector3 start;
    Vector3 end;
    Vector4 color;
};

// Coloured line segments drawn as a line list. The owner appends segments and sets dirty; the
// vertex buffer is rebuilt on the next draw. A copy shares the vertex buffer.
class Lines : public Drawable {
    VX_PERSISTABLE_HANDWRITTEN(Lines)

    // Builds the buffer when dirty and draws one line per segment. Nothing is drawn without
    // segments, or when the buffer cannot be made or filled (it is tried again next time).
    bool render(int item) override;
    // Fetches the vertex-colour material on the first call; then enqueues the one part, also
    // while hidden.
    void submit(Renderer& renderer, float depth) override;
    bool update(float seconds, const Boneyard* bones, int boneIndex) override;

    // The label and an empty scope: segments are never stored.
    bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false) override;
    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override;

    std::vector<LineSegment> segments;
    bool dirty = true;

    const std::shared_ptr<VertexBuffer>& vertexBuffer() const { return vertexBuffer_; }
    // Null until the first submit.
    Effect* material() const { return material_; }

private:
    bool rebuild();

    Effect* material_ = nullptr;
    std::shared_ptr<VertexBuffer> vertexBuffer_;
};

} // namespace vx
