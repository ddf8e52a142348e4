#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vx::platform {

enum class EffectParameterType { Float, Float2, Float3, Float4, Float4x4, Texture };

// Floats of one element of a parameter of that type; 0 for textures.
int floatsPerElement(EffectParameterType type);
const char* parameterTypeName(EffectParameterType type);

enum class TextureFilter { Linear, Point };
enum class TextureAddress { Wrap, Clamp };

struct EffectParameterDesc {
    std::string name;
    EffectParameterType type = EffectParameterType::Float;
    int count = 1;                 // array elements; 1 for a plain parameter
    bool isArray = false;
    std::vector<float> defaults;   // count x floatsPerElement values, zero when not given
    TextureFilter filter = TextureFilter::Linear;
    TextureAddress address = TextureAddress::Wrap;
};

// Source and destination factors: None one / zero, Alpha source alpha / one minus source alpha,
// Additive source alpha / one, Modulate destination colour / zero (the target times the
// source), Over one / one minus source alpha (premultiplied colour; as alpha blending, the
// coverage of two layers).
enum class BlendMode { None, Alpha, Additive, Modulate, Over };
// Which winding, as seen on the screen, is culled.
enum class CullMode { None, Clockwise, CounterClockwise };

// Which channels of the target a pass writes.
struct ColorWriteMask {
    bool red = true;
    bool green = true;
    bool blue = true;
    bool alpha = true;
    bool operator==(const ColorWriteMask&) const = default;
};

struct EffectPassDesc {
    std::string name;
    std::string vertexProgram;
    std::string fragmentProgram;
    BlendMode blend = BlendMode::None;
    // The alpha channel's own blending; unset, it blends as the colour does.
    std::optional<BlendMode> blendAlpha;
    bool depthTest = true;
    bool depthWrite = true;
    CullMode cull = CullMode::CounterClockwise;
    // Added to the depth (0 near to 1 far) of every fragment before the test: negative draws
    // coplanar layers (marks on the ground) in front of what they lie on.
    float depthBias = 0.0f;
    // Times the polygon's largest depth change per pixel, added as well (for sloped layers).
    float slopeDepthBias = 0.0f;
    ColorWriteMask colorWrite;
};

struct EffectTechniqueDesc {
    std::string name;
    std::vector<EffectPassDesc> passes;
};

// An effect file after parsing: what both backends build their effects from.
struct EffectDescription {
    std::string name;
    std::vector<EffectParameterDesc> parameters;
    std::vector<EffectTechniqueDesc> techniques;
    std::map<std::string, std::string> programs;  // GLSL source by program name
    std::map<std::string, int> programLines;      // first source line of each program, for messages
};

} // namespace vx::platform
