/*
 * Maps the graphics enums to fixed strings and to pixel sizes through plain switches, keeping no
 * state.
 */
#include "platform/graphics/GraphicsTypes.h"

namespace vx::platform {

const char* resultName(GraphicsResult result)
{
    switch (result) {
    case GraphicsResult::Ok: return "ok";
    case GraphicsResult::DeviceLost: return "device lost";
    case GraphicsResult::DeviceNotReset: return "device not reset";
    case GraphicsResult::InvalidCall: return "invalid call";
    case GraphicsResult::InvalidData: return "invalid data";
    case GraphicsResult::NotAvailable: return "not available";
    case GraphicsResult::OutOfVideoMemory: return "out of video memory";
    case GraphicsResult::Failed: return "failed";
    }
    // Reached only by a value outside the enumerators, such as one cast from a bad integer. The
    // switch has no default case, so a compiler that warns about unhandled enumerators can point
    // at a newly added one.
    return "unknown result";
}

const char* formatName(PixelFormat format)
{
    switch (format) {
    case PixelFormat::Unknown: return "unknown";
    case PixelFormat::A8R8G8B8: return "A8R8G8B8";
    case PixelFormat::X8R8G8B8: return "X8R8G8B8";
    case PixelFormat::A1R5G5B5: return "A1R5G5B5";
    case PixelFormat::X1R5G5B5: return "X1R5G5B5";
    case PixelFormat::R5G6B5: return "R5G6B5";
    case PixelFormat::A8: return "A8";
    case PixelFormat::D16: return "D16";
    }
    return "unknown";
}

// MemoryTexture multiplies this into its level sizes and row pitch, so a format that yields 0,
// such as D16, gets levels without bytes and a pitch of 0.
int bytesPerPixel(PixelFormat format)
{
    switch (format) {
    case PixelFormat::A8R8G8B8:
    case PixelFormat::X8R8G8B8: return 4;
    case PixelFormat::A1R5G5B5:
    case PixelFormat::X1R5G5B5:
    case PixelFormat::R5G6B5: return 2;
    case PixelFormat::A8: return 1;
    case PixelFormat::Unknown:
    case PixelFormat::D16: return 0;
    }
    return 0;
}

} // namespace vx::platform
