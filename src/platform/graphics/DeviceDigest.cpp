/*
 * Brackets a digest: begin seeds it and keeps the device's bindings, setTarget and addDraw feed
 * it, and end takes the value and hands the bindings back. Only begin and end check whether a
 * digest is active.
 */
#include "platform/graphics/DeviceDigest.h"

#include "platform/graphics/MemoryBuffer.h"

namespace vx::platform {

GraphicsResult DeviceDigest::begin(Bindings now, int backBufferWidth, int backBufferHeight)
{
    if (active() || now.inScene)
        return GraphicsResult::InvalidCall;
    digest_->begin();
    digest_->add(backBufferWidth);
    digest_->add(backBufferHeight);
    digest_->add(resets_);
    digest_->target = now.renderTarget ? now.renderTarget->identity() : 0;
    // Moved last, because the target's identity is read from these bindings just above.
    kept_ = std::move(now);
    return GraphicsResult::Ok;
}

GraphicsResult DeviceDigest::end(Bindings& restored, uint64_t& value)
{
    if (!active())
        return GraphicsResult::InvalidCall;
    value = digest_->end();
    restored = std::move(kept_);
    // Moving empties the pointers but leaves plain members such as the stride, so everything
    // returns to its defaults.
    kept_ = {};
    return GraphicsResult::Ok;
}

void DeviceDigest::setTarget(const DeviceTexture* target)
{
    digest_->target = target ? target->identity() : 0;
    if (target)
        digest_->drawnTargets.push_back(target->identity());
}

GraphicsResult DeviceDigest::addDraw(DrawDigest::Draw draw, const Bindings& now)
{
    const auto* vertices = dynamic_cast<const MemoryBuffer<DeviceVertexBuffer>*>(now.stream.get());
    const auto* indices = dynamic_cast<const MemoryBuffer<DeviceIndexBuffer>*>(now.indices.get());
    // A failed cast and an unbound buffer both give null. Checking before the first add leaves the
    // digest unchanged by a refused draw.
    if (!vertices || (draw.indexed && !indices))
        return GraphicsResult::InvalidCall;
    draw.vertices = vertices->contentHash();
    draw.offset = now.streamOffset;
    draw.stride = now.stride;
    draw.declaration = now.declaration ? now.declaration->identity() : 0;
    if (draw.indexed)
        draw.indices = indices->contentHash();
    // The map runs in index order, so setting light 2 before light 0 adds the same sequence as the
    // reverse.
    for (const auto& [index, light] : now.lights) {
        digest_->add(index);
        digest_->add(light.direction);
        digest_->add(light.diffuse);
    }
    for (const auto& [index, enabled] : now.lightsEnabled) {
        digest_->add(index);
        digest_->add(enabled);
    }
    digest_->addDraw(draw);
    return GraphicsResult::Ok;
}

} // namespace vx::platform
