/*
 * Describes a pretend adapter as plain data, and the graphics system that answers from it. The
 * system takes the configuration at construction and keeps it private, so a test fills in modes,
 * results and capabilities first and then creates the system. Afterwards the test reads back two
 * logs, one of creation attempts and one of depth checks.
 */
#pragma once

#include "platform/graphics/GraphicsSystem.h"
#include "platform/headless/HeadlessGraphicsDevice.h"

#include <map>
#include <memory>
#include <vector>

namespace vx::platform {

// The adapter a headless graphics system pretends to have. Tests change it to play out
// weak adapters and failures.
struct HeadlessGraphicsConfig {
    // Keep each mode's own format equal to its key: lookups go by the key and don't compare the
    // two. A format without an entry counts as 0 modes.
    std::map<PixelFormat, std::vector<DisplayMode>> modes = {
        {PixelFormat::X8R8G8B8,
         {{640, 480, 60, PixelFormat::X8R8G8B8}, {800, 600, 60, PixelFormat::X8R8G8B8},
          {1024, 768, 60, PixelFormat::X8R8G8B8}}},
        {PixelFormat::R5G6B5, {{800, 600, 60, PixelFormat::R5G6B5}}},
    };
    GraphicsResult desktopModeResult = GraphicsResult::Ok;
    DisplayMode desktopMode{1024, 768, 60, PixelFormat::X8R8G8B8};
    // Applies to D16 only; other depth formats are answered NotAvailable whatever is set here.
    GraphicsResult depthCheckResult = GraphicsResult::Ok;
    std::map<VertexProcessing, GraphicsResult> createResults;  // missing: Ok
    std::map<VertexProcessing, DeviceCaps> caps;                // missing: shader model 3
};

class HeadlessGraphicsSystem : public GraphicsSystem {
public:
    explicit HeadlessGraphicsSystem(HeadlessGraphicsConfig config = {}) : config_(std::move(config)) {}

    uint32_t adapterModeCount(PixelFormat format) override;
    GraphicsResult enumAdapterModes(PixelFormat format, uint32_t index, DisplayMode& mode) override;
    GraphicsResult adapterDisplayMode(DisplayMode& mode) override;
    GraphicsResult checkDepthFormat(PixelFormat displayFormat, PixelFormat depthFormat) override;
    void* deviceWindow(const Window&) override { return nullptr; }
    GraphicsResult createDevice(const PresentParameters& parameters, VertexProcessing processing,
                                std::shared_ptr<GraphicsDevice>& device) override;

    // Every attempt to create a device, in order.
    const std::vector<VertexProcessing>& creationAttempts() const { return attempts_; }
    std::vector<PixelFormat> depthChecks() const { return depthChecks_; }

private:
    HeadlessGraphicsConfig config_;
    std::vector<VertexProcessing> attempts_;
    std::vector<PixelFormat> depthChecks_;
};

} // namespace vx::platform
