/*
 * Answers adapter queries from the configuration and builds headless devices, so no graphics
 * hardware is asked. Mode queries look up the mode table by format, while depth checks and device
 * creation first log what was requested and then decide the answer. Whether creation succeeds
 * depends on the vertex processing alone.
 */
#include "platform/headless/HeadlessGraphicsSystem.h"

namespace vx::platform {

uint32_t HeadlessGraphicsSystem::adapterModeCount(PixelFormat format)
{
    auto it = config_.modes.find(format);
    return it == config_.modes.end() ? 0 : static_cast<uint32_t>(it->second.size());
}

GraphicsResult HeadlessGraphicsSystem::enumAdapterModes(PixelFormat format, uint32_t index, DisplayMode& mode)
{
    auto it = config_.modes.find(format);
    // With three modes, index 2 gives the last one and index 3 gives InvalidCall, leaving mode
    // untouched.
    if (it == config_.modes.end() || index >= it->second.size())
        return GraphicsResult::InvalidCall;
    mode = it->second[index];
    return GraphicsResult::Ok;
}

GraphicsResult HeadlessGraphicsSystem::adapterDisplayMode(DisplayMode& mode)
{
    if (config_.desktopModeResult != GraphicsResult::Ok)
        return config_.desktopModeResult;
    mode = config_.desktopMode;
    return GraphicsResult::Ok;
}

GraphicsResult HeadlessGraphicsSystem::checkDepthFormat(PixelFormat displayFormat, PixelFormat depthFormat)
{
    depthChecks_.push_back(displayFormat);
    if (depthFormat != PixelFormat::D16)
        return GraphicsResult::NotAvailable;
    return config_.depthCheckResult;
}

GraphicsResult HeadlessGraphicsSystem::createDevice(const PresentParameters& parameters, VertexProcessing processing,
                                                    std::shared_ptr<GraphicsDevice>& device)
{
    // Cleared before anything can fail, so a refused attempt leaves the caller with null and not
    // an earlier device.
    device.reset();
    attempts_.push_back(processing);
    auto result = config_.createResults.find(processing);
    if (result != config_.createResults.end() && result->second != GraphicsResult::Ok)
        return result->second;
    DeviceCaps caps{vertexShaderVersion(3, 0), pixelShaderVersion(3, 0), 4096, 4096, true};
    // A configured entry replaces the default capabilities as a whole; nothing is merged.
    auto c = config_.caps.find(processing);
    if (c != config_.caps.end())
        caps = c->second;
    device = std::make_shared<HeadlessGraphicsDevice>(parameters, processing, caps);
    return GraphicsResult::Ok;
}

} // namespace vx::platform
