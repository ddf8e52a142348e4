#pragma once

#include "platform/graphics/DeviceDigest.h"
#include "platform/graphics/GraphicsDevice.h"
#include "platform/headless/HeadlessGraphicsState.h"

#include <map>
#include <memory>
#include <vector>

namespace vx::platform {

// A device that draws nothing and records every resource and call, for tests. It can lose
// itself on request and checks the reset protocol like a real device.
class HeadlessGraphicsDevice : public GraphicsDevice {
public:
    HeadlessGraphicsDevice(const PresentParameters& parameters, VertexProcessing processing, DeviceCaps caps);

    GraphicsResult caps(DeviceCaps& caps) const override;
    GraphicsResult testCooperativeLevel() override;
    GraphicsResult reset(const PresentParameters& parameters) override;
    const PresentParameters& presentParameters() const override { return parameters_; }

    GraphicsResult createVertexDeclaration(const std::vector<VertexElement>& elements,
                                           std::shared_ptr<DeviceVertexDeclaration>& declaration) override;
    GraphicsResult createVertexBuffer(uint32_t bytes, uint32_t usage, Pool pool,
                                      std::shared_ptr<DeviceVertexBuffer>& buffer) override;
    GraphicsResult createIndexBuffer(uint32_t bytes, uint32_t usage, Pool pool,
                                     std::shared_ptr<DeviceIndexBuffer>& buffer) override;
    GraphicsResult createTexture(int width, int height, int levels, uint32_t usage, PixelFormat format, Pool pool,
                                 std::shared_ptr<DeviceTexture>& texture) override;
    GraphicsResult createEffect(const std::string& name, const std::string& source, EffectInclude* include,
                                std::shared_ptr<DeviceEffect>& effect, std::string& errors) override;
    GraphicsResult createFont(const FontRequest& request, std::shared_ptr<DeviceFont>& font) override;

    GraphicsResult setStreamSource(int stream, std::shared_ptr<DeviceVertexBuffer> buffer, uint32_t offset,
                                   uint32_t stride) override;
    GraphicsResult setVertexDeclaration(std::shared_ptr<DeviceVertexDeclaration> declaration) override;
    GraphicsResult setIndices(std::shared_ptr<DeviceIndexBuffer> indices) override;
    GraphicsResult setRenderTarget(std::shared_ptr<DeviceTexture> target) override;
    std::shared_ptr<DeviceTexture> renderTarget() const override { return bound_.renderTarget; }
    GraphicsResult setLight(int index, const Light& light) override;
    GraphicsResult lightEnable(int index, bool enable) override;

    GraphicsResult clear(uint32_t flags, uint32_t color, float z, uint32_t stencil) override;
    GraphicsResult beginScene() override;
    GraphicsResult endScene() override;
    GraphicsResult present() override;
    void trim() override;
    // While a digest is taken nothing is recorded: a skipped frame leaves no call.
    GraphicsResult beginDigest() override;
    GraphicsResult endDigest(uint64_t& digest) override;
    GraphicsResult digestSoFar(uint64_t& digest) const override { return digests_.soFar(digest); }

    GraphicsResult drawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) override;
    GraphicsResult drawIndexedPrimitive(PrimitiveType type, int baseVertex, uint32_t minIndex, uint32_t vertexCount,
                                        uint32_t startIndex, uint32_t primitiveCount) override;

    GraphicsResult getRenderTargetData(const std::shared_ptr<DeviceTexture>& target,
                                       std::vector<uint32_t>& pixels) override;
    // The back buffer holds nothing drawn: every pixel is its last clear colour.
    GraphicsResult getBackBufferData(std::vector<uint32_t>& pixels) override;

    // The device is lost: calls answer DeviceLost until allowReset.
    void simulateLoss();
    // The lost device may now be reset.
    void allowReset();

    VertexProcessing vertexProcessing() const { return processing_; }
    HeadlessGraphicsState& state() { return *state_; }
    // The lights as set, by index.
    const std::map<int, Light>& lights() const { return bound_.lights; }
    const std::map<int, bool>& lightsEnabled() const { return bound_.lightsEnabled; }
    // Resources of the default pool still alive (a reset refuses while there are any).
    int liveDefaultPoolResources() const;

private:
    GraphicsResult checkDraw(PrimitiveType type, uint32_t firstVertex, uint32_t vertexCount, bool indexed,
                             uint32_t startIndex, uint32_t indexCount, HeadlessDraw& draw);
    void remember(const std::shared_ptr<void>& resource, Pool pool);
    bool digesting() const { return digests_.active(); }
    // Adds a draw, with what it reads, to the digest.
    GraphicsResult digestDraw(const DrawDigest::Draw& draw);
    // A real draw or clear into a render-target texture changes its picture.
    void targetDrawn();

    std::shared_ptr<HeadlessGraphicsState> state_;
    PresentParameters parameters_;
    VertexProcessing processing_;
    DeviceCaps caps_;
    // The scene and what the draws read: a digest keeps them at its start and puts them back at its end.
    DeviceDigest::Bindings bound_;
    uint32_t backBufferColor_ = 0;
    std::vector<std::weak_ptr<void>> defaultPool_;
    DeviceDigest digests_;
};

} // namespace vx::platform
