#pragma once

#include "platform/graphics/DeviceIndexBuffer.h"
#include "platform/graphics/DeviceTexture.h"
#include "platform/graphics/DeviceVertexBuffer.h"
#include "platform/graphics/DeviceVertexDeclaration.h"
#include "platform/graphics/DrawDigest.h"
#include "platform/graphics/GraphicsTypes.h"

#include <cstdint>
#include <map>
#include <memory>

namespace vx::platform {

// What a device needs for taking a frame's digest (GraphicsDevice::beginDigest): the digest it
// shares with its effects and fonts, the bindings the digest's calls change (put back at its end)
// and the count of its resets.
class DeviceDigest {
public:
    // What a device has bound for its draws, its lights and whether its scene is open: the
    // device holds them in one of these, which a digest keeps whole and gives back at its end.
    struct Bindings {
        std::shared_ptr<DeviceVertexBuffer> stream;
        uint32_t streamOffset = 0;
        uint32_t stride = 0;
        std::shared_ptr<DeviceVertexDeclaration> declaration;
        std::shared_ptr<DeviceIndexBuffer> indices;
        std::shared_ptr<DeviceTexture> renderTarget;
        // By index, as set; a light never set is the default one, off.
        std::map<int, Light> lights;
        std::map<int, bool> lightsEnabled;
        bool inScene = false;

        Light light(int index) const
        {
            const auto found = lights.find(index);
            return found == lights.end() ? Light{} : found->second;
        }
        bool lightEnabled(int index) const
        {
            const auto found = lightsEnabled.find(index);
            return found != lightsEnabled.end() && found->second;
        }
    };

    bool active() const { return digest_->active(); }
    const std::shared_ptr<DrawDigest>& digest() const { return digest_; }
    // The back buffer went (a reset): no later frame matches an earlier one.
    void reset() { ++resets_; }

    // Keeps the bindings and starts the digest with the back buffer's size; InvalidCall inside a
    // scene or a digest.
    GraphicsResult begin(Bindings now, int backBufferWidth, int backBufferHeight);
    // Answers the digest and gives back the bindings kept at its start.
    GraphicsResult end(Bindings& restored, uint64_t& value);
    // The digest's value so far; InvalidCall outside a digest.
    GraphicsResult soFar(uint64_t& value) const
    {
        if (!active())
            return GraphicsResult::InvalidCall;
        value = digest_->value();
        return GraphicsResult::Ok;
    }
    // The calls now draw into that target (null: the back buffer).
    void setTarget(const DeviceTexture* target);
    // Adds a draw reading the bound buffers and lights; InvalidCall when stream 0 (or, indexed,
    // the index buffer) holds no bytes of the device's.
    GraphicsResult addDraw(DrawDigest::Draw draw, const Bindings& now);

private:
    std::shared_ptr<DrawDigest> digest_ = std::make_shared<DrawDigest>();
    Bindings kept_;
    uint64_t resets_ = 0;
};

} // namespace vx::platform
