/*
 * Draws coloured segments from a vertex buffer that is built only when needed. submit enqueues a
 * single item with the vertex-colour material; render then rebuilds the buffer if dirty is set,
 * binds it and draws. Appending to segments without setting dirty leaves the old buffer in use.
 */
#include "graphics/Lines.h"

#include "brask/Assert.h"
#include "brask/io/PersistableRegistration.h"
#include "brask/io/ScopedWriter.h"
#include "brask/io/WriterScope.h"
#include "graphics/Device.h"
#include "graphics/Renderer.h"
#include "graphics/VertexBufferFactory.h"
#include "graphics/materials/VertexColorSiDef.h"

#include <cstring>

namespace vx {

namespace {

// The field order must match the elements that rebuild declares, since vertices are copied in as
// raw bytes.
struct LineVertex {
    float position[3];
    float color[4];
};
// Three and four floats of 4 bytes each: 12 + 16 = 28, with no padding allowed.
static_assert(sizeof(LineVertex) == 28);

} // namespace

VX_REGISTER_PERSISTABLE(Lines)

void Lines::submit(Renderer& renderer, float depth)
{
    if (!material_)
        material_ = VertexColorSiDef().getMaterial();
    renderer.setSubmitter(*this, renderType_);
    renderer.enqueue(0, material_, depth);
}

bool Lines::update(float, const Boneyard*, int) { return false; }

bool Lines::rebuild()
{
    VertexDeclaration declaration;
    declaration.addElement(platform::DeclType::Float3, platform::DeclUsage::Position);
    declaration.addElement(platform::DeclType::Float4, platform::DeclUsage::Color);
    // Each segment gives two vertices, so 3 segments make 6 vertices, which render halves again to
    // draw 3 lines.
    const int count = static_cast<int>(segments.size()) * 2;
    auto buffer = VertexBufferFactory::instance()->createVertexBuffer(declaration, count, false, false);
    if (!buffer)
        return false;
    auto* vertices = static_cast<LineVertex*>(buffer->lock(false));
    // dirty is still set on this way out, so the next draw tries again.
    if (!vertices)
        return false;
    for (const auto& s : segments) {
        const LineVertex from{{s.start.x, s.start.y, s.start.z}, {s.color.x, s.color.y, s.color.z, s.color.w}};
        const LineVertex to{{s.end.x, s.end.y, s.end.z}, {s.color.x, s.color.y, s.color.z, s.color.w}};
        std::memcpy(vertices++, &from, sizeof from);
        std::memcpy(vertices++, &to, sizeof to);
    }
    buffer->unlock();
    // The member changes only once the new buffer is filled. A copy of this object that shares the
    // old buffer keeps it.
    vertexBuffer_ = std::move(buffer);
    dirty = false;
    return true;
}

bool Lines::render(int)
{
    if (segments.empty())
        return true;
    // After a failed rebuild nothing is drawn, not even from an older buffer, which would show
    // outdated segments.
    if (dirty && !rebuild())
        return true;
    auto* device = Device::instance()->device();
    // A buffer that cannot be bound is not drawn from.
    if (!device || !vertexBuffer_ || !vertexBuffer_->apply())
        return true;
    // The buffer holds the segments of its last build.
    const auto lines = static_cast<uint32_t>(vertexBuffer_->elementCount() / 2);
    const bool ok = device->drawPrimitive(platform::PrimitiveType::LineList, 0, lines) == platform::GraphicsResult::Ok;
    ASSERT(ok, "DrawIndexdPrimitive failed");
    return true;
}

bool Lines::write(ScopedWriter& writer, bool, bool omitLabel)
{
    WriterScope scope(writer, *this, omitLabel);
    return true;
}

bool Lines::restoreKey(const std::string&, ScopedReader&, bool& unknownKey)
{
    unknownKey = true;
    return true;
}

} // namespace vx
