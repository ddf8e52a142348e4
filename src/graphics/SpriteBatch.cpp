/*
 * Collects camera-facing quads in a vertex buffer and draws them in batches. The batch must be
 * opened with begin, which fixes the sprite axes, and closed with end. The first add locks the
 * vertices and later ones write on through the same pointer; a full batch is unlocked, drawn and
 * started again from zero. The sprite count doubles as the state: -1 means closed, 0 or more means
 * open.
 */
#include "graphics/SpriteBatch.h"

#include "brask/Assert.h"
#include "brask/Camera.h"
#include "graphics/Device.h"
#include "graphics/IndexBufferFactory.h"
#include "graphics/VertexBufferFactory.h"

namespace vx {

bool SpriteBatch::init()
{
    lockedVertices_ = nullptr;
    spriteCount_ = -1;
    verticalAxis_ = {0.0f, 1.0f, 0.0f};
    horizontalAxis_ = {1.0f, 0.0f, 0.0f};
    indexBuffer_ = IndexBufferFactory::instance()->createIndexBuffer(maxSprites * 6);
    if (indexBuffer_) {
        if (uint16_t* indices = indexBuffer_->lock(false)) {
            for (int i = 0; i < maxSprites; ++i) {
                // Four corners make two triangles that share the diagonal from corner 0 to corner
                // 2. Sprite 1 starts at vertex 4 and gets 4, 6, 5 and 4, 7, 6. The last index is 4
                // * 1023 + 3 = 4095, well within 16 bits.
                const auto v = static_cast<uint16_t>(4 * i);
                uint16_t* quad = indices + 6 * i;
                quad[0] = v;
                quad[1] = static_cast<uint16_t>(v + 2);
                quad[2] = static_cast<uint16_t>(v + 1);
                quad[3] = v;
                quad[4] = static_cast<uint16_t>(v + 3);
                quad[5] = static_cast<uint16_t>(v + 2);
            }
            indexBuffer_->unlock();
        }
    }
    // The elements must follow the order and sizes of Vertex, 12 + 4 + 8 = 24 bytes, because add
    // writes whole Vertex values into the locked buffer.
    VertexDeclaration declaration;
    declaration.addElement(platform::DeclType::Float3, platform::DeclUsage::Position);
    declaration.addElement(platform::DeclType::Color, platform::DeclUsage::Color);
    declaration.addElement(platform::DeclType::Float2, platform::DeclUsage::TexCoord);
    vertexBuffer_ = VertexBufferFactory::instance()->createVertexBuffer(declaration, maxSprites * 4, false, true);
    return true;
}

void SpriteBatch::shutdown()
{
    // The unlock goes through vertexBuffer_, so it has to come before the reset.
    unlockVertices();
    indexBuffer_.reset();
    vertexBuffer_.reset();
    spriteCount_ = -1;
}

void SpriteBatch::begin()
{
    ASSERT(spriteCount_ == -1, "sprite batch begun while open");
    if (currentCamera) {
        // Inverting the view gives the camera's axes in the world. With an identity view, up (0,
        // 1, 0) crossed with forward (0, 0, 1) gives (1, 0, 0), the same as the starting
        // horizontal axis. The axes hold for the whole batch, even if the camera moves before end.
        const Matrix43 world = Matrix43::invert(currentCamera->view());
        verticalAxis_ = world.row(1).normalized();
        const Vector3 forward = world.row(2).normalized();
        horizontalAxis_ = cross(verticalAxis_, forward).normalized();
    }
    spriteCount_ = 0;
}

void SpriteBatch::add(uint32_t color, const Vector3& centre, float size, float u0, float v0, float u1, float v1,
                      float horizontalScale, float verticalScale, float horizontalPivot, float verticalPivot)
{
    ASSERT(spriteCount_ != -1, "sprite added to a closed batch");
    if (spriteCount_ == -1 || !vertexBuffer_)
        return;
    const Vector3 h = horizontalAxis_ * horizontalScale;
    const Vector3 v = verticalAxis_ * verticalScale;
    // Pivots are fractions of the size and ignore the scales: size 2 with a horizontal pivot of
    // 0.5 shifts the quad by 1 against the horizontal axis.
    const Vector3 origin = centre - (horizontalAxis_ * horizontalPivot + verticalAxis_ * verticalPivot) * size;
    const float half = size / 2.0f;
    if (!lockedVertices_) {
        lockedVertices_ = static_cast<Vertex*>(vertexBuffer_->lock(false));
        // A buffer that cannot be locked takes no sprites.
        if (!lockedVertices_)
            return;
    }
    // The corners run +h+v, -h+v, -h-v, +h-v, so u0 lies on the positive horizontal side and v0 at
    // the top. The index pattern made in init depends on this order.
    const Vector3 corners[4] = {(h + v) * half, (-h + v) * half, (-h - v) * half, (h - v) * half};
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v0, v0, v1, v1};
    Vertex* out = lockedVertices_ + 4 * spriteCount_;
    for (int i = 0; i < 4; ++i) {
        const Vector3 p = origin + corners[i];
        out[i] = Vertex{p.x, p.y, p.z, color, us[i], vs[i]};
    }
    // Of 1,500 sprites, 1,024 are drawn here and the other 476 by end. The next add locks the
    // buffer again.
    if (++spriteCount_ == maxSprites) {
        unlockVertices();
        flush();
        spriteCount_ = 0;
    }
}

// Neither unlocks the vertices nor resets the count; add and end unlock before calling it and set
// the count afterwards.
void SpriteBatch::flush()
{
    platform::GraphicsDevice* device = Device::instance()->device();
    if (!device || !vertexBuffer_ || !indexBuffer_ || spriteCount_ <= 0)
        return;
    // Buffers that cannot be bound are not drawn from.
    if (!vertexBuffer_->apply() || !indexBuffer_->apply())
        return;
    const auto count = static_cast<uint32_t>(spriteCount_);
    device->drawIndexedPrimitive(platform::PrimitiveType::TriangleList, 0, 0, count * 4, 0, count * 2);
}

void SpriteBatch::end()
{
    unlockVertices();
    if (spriteCount_ > 0)
        flush();
    spriteCount_ = -1;
}

void SpriteBatch::unlockVertices()
{
    if (lockedVertices_) {
        vertexBuffer_->unlock();
        lockedVertices_ = nullptr;
    }
}

} // namespace vx
