# Textured meshes in two tones: lit or shaded, with no shades between, times a dye.

include "mesh.fxh"
float4 Light;
texture tex0 linear wrap;
float4 dye = 1, 1, 1, 1;

technique Main
{
    pass P0
    {
        vertex = meshVertex;
        fragment = inkFragment;
    }
}

glsl inkFragment
in vec3 worldNormal;
in vec2 texCoord;
out vec4 fragmentColor;

void main()
{
    float facing = dot(normalize(worldNormal), -Light.xyz);
    float tone = facing > 0.3 ? 1.0 : 0.6;
    vec4 texel = texture(tex0, texCoord);
    fragmentColor = vec4(texel.rgb * tone, texel.a) * dye;
}
endglsl
