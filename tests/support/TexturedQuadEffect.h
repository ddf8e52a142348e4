#pragma once

#include <string>

namespace vx::test {

// A test effect that draws its texture "tex0" with the given filter ("point" or "linear"), clamped,
// over triangles given by a clip-space position and one texture coordinate; no culling, no depth.
inline std::string texturedQuadEffect(const std::string& filter = "point")
{
    return "texture tex0 " + filter +
        " clamp;\n"
        "technique T { pass P { vertex = v; fragment = f; cull = none; depthTest = false; } }\n"
        "glsl v\n"
        "layout(location = POSITION) in vec3 position;\n"
        "layout(location = TEXCOORD0) in vec2 uv;\n"
        "out vec2 texCoord;\n"
        "void main() { gl_Position = vec4(position, 1.0); texCoord = uv; }\n"
        "endglsl\n"
        "glsl f\n"
        "in vec2 texCoord;\n"
        "out vec4 c;\n"
        "void main() { c = texture(tex0, texCoord); }\n"
        "endglsl\n";
}

} // namespace vx::test
