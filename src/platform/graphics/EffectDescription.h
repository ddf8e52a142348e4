#pragma once

#include <map>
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

enum class BlendMode { None, Alpha, Additive };
// Which winding, as seen on the screen, is culled.
enum class CullMode { None, Clockwise, CounterClockwise };

struct EffectPassDesc {
    std::string name;
    std::string vertexProgram;
    std::string fragmentProgram;
    BlendMode blend = BlendMode::None;
    bool depthTest = true;
    bool depthWrite = true;
    CullMode cull = CullMode::CounterClockwise;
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
