#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vx::platform {

// Results of every graphics call. The device keeps the lost / ready-to-reset protocol on every
// backend, so the engine's device-loss paths run everywhere.
enum class GraphicsResult {
    Ok,
    DeviceLost,      // the device is lost and cannot be reset yet
    DeviceNotReset,  // the device is lost and may be reset now
    InvalidCall,
    InvalidData,
    NotAvailable,
    OutOfVideoMemory,
    Failed,
};

// A short name of a result for log lines.
const char* resultName(GraphicsResult result);

inline bool succeeded(GraphicsResult result) { return result == GraphicsResult::Ok; }

enum class PixelFormat {
    Unknown,
    A8R8G8B8,
    X8R8G8B8,
    A1R5G5B5,
    X1R5G5B5,
    R5G6B5,
    A8,
    D16,
};

const char* formatName(PixelFormat format);
// Bytes per pixel of a colour format; 0 for depth and unknown formats.
int bytesPerPixel(PixelFormat format);

enum class Pool { Default, Managed, SystemMemory };

// Usage flags of buffers and textures.
namespace Usage {
inline constexpr uint32_t RenderTarget = 0x1;
inline constexpr uint32_t WriteOnly = 0x8;
inline constexpr uint32_t SoftwareProcessing = 0x10;
inline constexpr uint32_t Dynamic = 0x200;
} // namespace Usage

namespace LockFlags {
inline constexpr uint32_t ReadOnly = 0x10;
inline constexpr uint32_t NoOverwrite = 0x1000;
inline constexpr uint32_t Discard = 0x2000;
} // namespace LockFlags

namespace ClearFlags {
inline constexpr uint32_t Target = 0x1;
inline constexpr uint32_t ZBuffer = 0x2;
inline constexpr uint32_t Stencil = 0x4;
} // namespace ClearFlags

enum class VertexProcessing { Mixed, Software };

enum class PrimitiveType { PointList = 1, LineList = 2, LineStrip = 3, TriangleList = 4, TriangleStrip = 5, TriangleFan = 6 };

// Vertex element types and usages; the numbers are the codes stored in vertex declarations.
namespace DeclType {
inline constexpr uint8_t Float1 = 0, Float2 = 1, Float3 = 2, Float4 = 3, Color = 4, UByte4 = 5, Short2 = 6,
                         Short4 = 7, UByte4N = 8, Short2N = 9, Short4N = 10, UShort2N = 11, UShort4N = 12,
                         UDec3 = 13, Dec3N = 14, Float16x2 = 15, Float16x4 = 16, Unused = 17;
} // namespace DeclType

namespace DeclUsage {
inline constexpr uint8_t Position = 0, BlendWeight = 1, BlendIndices = 2, Normal = 3, PointSize = 4, TexCoord = 5,
                         Tangent = 6, Binormal = 7, TessFactor = 8, PositionT = 9, Color = 10, Fog = 11, Depth = 12,
                         Sample = 13;
} // namespace DeclUsage

// One element of a device vertex declaration; a list ends with the element of stream 0xFF.
struct VertexElement {
    uint16_t stream = 0;
    uint16_t offset = 0;
    uint8_t type = DeclType::Float3;
    uint8_t method = 0;
    uint8_t usage = DeclUsage::Position;
    uint8_t usageIndex = 0;

    bool isEnd() const { return stream == 0xFF; }
    static VertexElement end() { return VertexElement{0xFF, 0, DeclType::Unused, 0, 0, 0}; }
    bool operator==(const VertexElement&) const = default;
};

struct DisplayMode {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    PixelFormat format = PixelFormat::Unknown;
    bool operator==(const DisplayMode&) const = default;
};

// Shader version words: comparable as unsigned numbers, like the versions a device reports.
constexpr uint32_t vertexShaderVersion(uint32_t major, uint32_t minor) { return 0xFFFE0000u | (major << 8) | minor; }
constexpr uint32_t pixelShaderVersion(uint32_t major, uint32_t minor) { return 0xFFFF0000u | (major << 8) | minor; }

struct DeviceCaps {
    uint32_t vertexShaderVersion = 0;
    uint32_t pixelShaderVersion = 0;
    int maxTextureWidth = 0;
    int maxTextureHeight = 0;
    // Whether a texture's sides must be powers of two.
    bool powerOfTwoSides = true;
};

// What the device draws into and how.
struct PresentParameters {
    int backBufferWidth = 0;
    int backBufferHeight = 0;
    PixelFormat backBufferFormat = PixelFormat::Unknown;
    void* deviceWindow = nullptr;  // the native window of the window service
    bool windowed = true;
    bool enableAutoDepthStencil = false;
    PixelFormat autoDepthStencilFormat = PixelFormat::Unknown;
    int fullScreenRefreshRate = 0;
    int presentationInterval = 0;
    // False: the device makes no present that keeps the frame in the back buffer, nor counts on
    // any to (GraphicsDevice::canPresentKeepingBackBuffer).
    bool keepPresentedFrame = true;
};

// Matrices keep the engine's conventions: row vectors (p' = p x M), row-major storage,
// left-handed, clip depth 0..1. Backends convert at their edge.
struct Float4x4 {
    std::array<float, 16> m{};
    float& at(int row, int column) { return m[row * 4 + column]; }
    float at(int row, int column) const { return m[row * 4 + column]; }
    static Float4x4 identity()
    {
        Float4x4 r;
        r.m = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        return r;
    }
    bool operator==(const Float4x4&) const = default;
};

struct Float4 {
    float x = 0, y = 0, z = 0, w = 0;
    bool operator==(const Float4&) const = default;
};

enum class LightType { Point = 1, Spot = 2, Directional = 3 };

struct Light {
    LightType type = LightType::Directional;
    Float4 diffuse;
    Float4 specular;
    Float4 ambient;
    std::array<float, 3> position{};
    std::array<float, 3> direction{};
    bool operator==(const Light&) const = default;
};

struct TextureDesc {
    PixelFormat format = PixelFormat::Unknown;
    uint32_t usage = 0;
    Pool pool = Pool::Managed;
    int width = 0;
    int height = 0;
};

struct LockedRect {
    int pitch = 0;
    void* bits = nullptr;
};

} // namespace vx::platform
