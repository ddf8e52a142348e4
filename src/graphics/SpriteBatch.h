#pragma once

#include "brask/Singleton.h"
#include "brask/math/Vector3.h"
#include "graphics/IndexBuffer.h"
#include "graphics/VertexBuffer.h"

#include <cstdint>
#include <memory>

namespace vx {

// Camera-facing textured quads collected into one dynamic vertex buffer and drawn with a shared
// index buffer, up to 1,024 per draw call. The particle materials open it before each pass and
// close it after; particles add their sprites in between. The effect's state (texture, blending,
// an identity world) is in force while it draws.
class SpriteBatch : public Singleton<SpriteBatch> {
public:
    static constexpr int maxSprites = 1024;
    // Position (3 floats), colour (ARGB word), texture coordinate (2 floats).
    struct Vertex {
        float x, y, z;
        uint32_t color;
        float u, v;
    };
    static_assert(sizeof(Vertex) == 24);

    // (Re)makes both buffers on the current device and closes the batch.
    bool init();
    void shutdown();

    // Opens the batch and takes the sprite axes from the current camera (without one the axes
    // stay as they were).
    void begin();
    void add(uint32_t color, const Vector3& centre, float size, float u0, float v0, float u1, float v1,
             float horizontalScale, float verticalScale, float horizontalPivot, float verticalPivot);
    // Draws the collected sprites.
    void flush();
    // Draws what is left and closes the batch.
    void end();

    bool isOpen() const { return spriteCount_ != -1; }
    int spriteCount() const { return spriteCount_; }
    bool isLocked() const { return lockedVertices_ != nullptr; }
    const Vector3& verticalAxis() const { return verticalAxis_; }
    const Vector3& horizontalAxis() const { return horizontalAxis_; }
    const std::shared_ptr<IndexBuffer>& indexBuffer() const { return indexBuffer_; }
    const std::shared_ptr<VertexBuffer>& vertexBuffer() const { return vertexBuffer_; }

private:
    void unlockVertices();

    std::shared_ptr<IndexBuffer> indexBuffer_;
    std::shared_ptr<VertexBuffer> vertexBuffer_;
    Vertex* lockedVertices_ = nullptr;
    int spriteCount_ = -1;
    Vector3 verticalAxis_{0.0f, 1.0f, 0.0f};
    Vector3 horizontalAxis_{1.0f, 0.0f, 0.0f};
};

} // namespace vx
