#pragma once

#include "platform/Rect.h"
#include "platform/graphics/DeviceEffect.h"
#include "platform/graphics/DeviceFont.h"
#include "platform/graphics/DeviceIndexBuffer.h"
#include "platform/graphics/DeviceTexture.h"
#include "platform/graphics/DeviceVertexBuffer.h"
#include "platform/graphics/DeviceVertexDeclaration.h"
#include "platform/graphics/EffectInclude.h"
#include "platform/graphics/GraphicsTypes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vx::platform {

// The one drawing device of the client's window.
//
// Device loss: testCooperativeLevel answers DeviceLost while the device cannot be used,
// DeviceNotReset once it may be reset, and NotAvailable when it is lost for good (its window
// gone): no reset brings it back. Before reset every resource of the default pool must be
// released (reset refuses with InvalidCall otherwise); managed resources survive.
class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;

    virtual GraphicsResult caps(DeviceCaps& caps) const = 0;
    virtual GraphicsResult testCooperativeLevel() = 0;
    virtual GraphicsResult reset(const PresentParameters& parameters) = 0;
    virtual const PresentParameters& presentParameters() const = 0;

    virtual GraphicsResult createVertexDeclaration(const std::vector<VertexElement>& elements,
                                                   std::shared_ptr<DeviceVertexDeclaration>& declaration) = 0;
    virtual GraphicsResult createVertexBuffer(uint32_t bytes, uint32_t usage, Pool pool,
                                              std::shared_ptr<DeviceVertexBuffer>& buffer) = 0;
    // 16-bit indices.
    virtual GraphicsResult createIndexBuffer(uint32_t bytes, uint32_t usage, Pool pool,
                                             std::shared_ptr<DeviceIndexBuffer>& buffer) = 0;
    // levels 0: the whole mip chain. Usage::RenderTarget needs the default pool and one level.
    virtual GraphicsResult createTexture(int width, int height, int levels, uint32_t usage, PixelFormat format,
                                         Pool pool, std::shared_ptr<DeviceTexture>& texture) = 0;
    // An effect from the text of an effect file; includes come through `include`. On failure
    // `errors` holds the compiler's messages when there are any.
    virtual GraphicsResult createEffect(const std::string& name, const std::string& source, EffectInclude* include,
                                        std::shared_ptr<DeviceEffect>& effect, std::string& errors) = 0;
    // A font of FontLibrary::instance() for the request; NotAvailable when the library has none.
    virtual GraphicsResult createFont(const FontRequest& request, std::shared_ptr<DeviceFont>& font) = 0;

    virtual GraphicsResult setStreamSource(int stream, std::shared_ptr<DeviceVertexBuffer> buffer, uint32_t offset,
                                           uint32_t stride) = 0;
    virtual GraphicsResult setVertexDeclaration(std::shared_ptr<DeviceVertexDeclaration> declaration) = 0;
    virtual GraphicsResult setIndices(std::shared_ptr<DeviceIndexBuffer> indices) = 0;
    // Null draws into the back buffer again.
    virtual GraphicsResult setRenderTarget(std::shared_ptr<DeviceTexture> target) = 0;
    // The texture drawn into; null for the back buffer.
    virtual std::shared_ptr<DeviceTexture> renderTarget() const = 0;
    virtual GraphicsResult setLight(int index, const Light& light) = 0;
    virtual GraphicsResult lightEnable(int index, bool enable) = 0;

    // color is 0xAARRGGBB.
    virtual GraphicsResult clear(uint32_t flags, uint32_t color, float z, uint32_t stencil) = 0;
    virtual GraphicsResult beginScene() = 0;
    virtual GraphicsResult endScene() = 0;
    virtual GraphicsResult present() = 0;
    // A frame of one colour (0xAARRGGBB) presented: the back buffer made the target, its colour
    // and depth cleared as a frame that draws nothing leaves them, and shown. Outside a scene.
    virtual GraphicsResult presentColour(uint32_t color)
    {
        GraphicsResult r = setRenderTarget(nullptr);
        if (r == GraphicsResult::Ok)
            r = clear(ClearFlags::Target | ClearFlags::ZBuffer, color, 1.0f, 0);
        return r == GraphicsResult::Ok ? present() : r;
    }
    // A copy of the back buffer's colour and depth kept aside by the device, and putting it back:
    // a part of the frame that has not changed since is copied in place of being drawn again.
    // `copy` (below keptCopies) names one of the copies the device keeps, each made at its first
    // keep with the parts that keep asks for: colour and depth, or colour alone for a picture put
    // back under draws that never read its depth (half the memory and half the copying); a keep
    // asking for other parts makes the copy anew. Putting back copies what the copy holds. Kept
    // copies go with the back buffer (a reset). NotAvailable where the device keeps none. A copy
    // reaches only the draw region while one is set.
    static constexpr int keptCopies = 2;
    enum class KeptParts { ColourAndDepth, Colour };
    virtual GraphicsResult keepBackBuffer(int /*copy*/ = 0, KeptParts /*parts*/ = KeptParts::ColourAndDepth)
    {
        return GraphicsResult::NotAvailable;
    }
    virtual GraphicsResult restoreKeptBackBuffer(int /*copy*/ = 0) { return GraphicsResult::NotAvailable; }
    // A present that leaves the frame in the back buffer, where the device can make one: the
    // window's swap leaves the buffer as it was, the device's own back buffer is only copied to the
    // window, or the frame is copied to the window in place of a swap (not then waiting for the
    // display's refresh). A frame drawn again only where it changed may then be drawn over the
    // last one as it stands, with no copy of it kept. NotAvailable where the device cannot. After
    // a size change, until the window system holds the new size, such a present may show the
    // frame whole without keeping it (backBufferHoldsPresentedFrame then says so).
    virtual bool canPresentKeepingBackBuffer() const { return false; }
    virtual GraphicsResult presentKeepingBackBuffer() { return GraphicsResult::NotAvailable; }
    // Whether the back buffer holds the frame last presented now (by either present, where it
    // keeps it), untouched since: no scene begun on it, nothing drawn, cleared or put back into
    // it, no reset.
    virtual bool backBufferHoldsPresentedFrame() const { return false; }
    // Until it is set to none, the back buffer's draws, clears and copies reach only this
    // rectangle of it (pixels, rows from the top), text clipped to it as well: a frame redrawn
    // only where it changed. Render-target textures are drawn whole. NotAvailable where the
    // device cannot limit its draws.
    virtual GraphicsResult setDrawRegion(const std::optional<Rect>& /*region*/) { return GraphicsResult::NotAvailable; }
    // Gives back what the device keeps only for work that is over (on GL, the shader compiler's
    // state once programs were compiled); the next such work makes it again. For the moments
    // after a load, not for every frame.
    virtual void trim() {}
    // A frame's digest (see DrawDigest): between the two calls the device, its effects and its
    // fonts draw nothing and change nothing the next calls see; the scene calls and draws are
    // only added to the digest, which endDigest answers. The digest also holds the back buffer's
    // size and its resets, so a frame after a reset never matches one before. NotAvailable where
    // the device takes none.
    virtual GraphicsResult beginDigest() { return GraphicsResult::NotAvailable; }
    virtual GraphicsResult endDigest(uint64_t& /*digest*/) { return GraphicsResult::NotAvailable; }
    // The digest as its calls so far make it, while one is taken: what a leading part of the
    // frame draws (its picture, kept aside, stands for those calls while this is the same).
    virtual GraphicsResult digestSoFar(uint64_t& /*digest*/) const { return GraphicsResult::NotAvailable; }

    virtual GraphicsResult drawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) = 0;
    virtual GraphicsResult drawIndexedPrimitive(PrimitiveType type, int baseVertex, uint32_t minIndex,
                                                uint32_t vertexCount, uint32_t startIndex,
                                                uint32_t primitiveCount) = 0;

    // The pixels of a render-target texture, rows from the top, each 0xAARRGGBB.
    virtual GraphicsResult getRenderTargetData(const std::shared_ptr<DeviceTexture>& target,
                                               std::vector<uint32_t>& pixels) = 0;
    // The back buffer's pixels in the same form (a whole frame, for pictures of it).
    virtual GraphicsResult getBackBufferData(std::vector<uint32_t>& pixels) = 0;
};

// Vertices a primitive count stands for.
inline uint32_t primitiveVertexCount(PrimitiveType type, uint32_t primitives)
{
    switch (type) {
    case PrimitiveType::PointList: return primitives;
    case PrimitiveType::LineList: return primitives * 2;
    case PrimitiveType::LineStrip: return primitives + 1;
    case PrimitiveType::TriangleList: return primitives * 3;
    case PrimitiveType::TriangleStrip:
    case PrimitiveType::TriangleFan: return primitives + 2;
    }
    return 0;
}

} // namespace vx::platform
