# Textured meshes lit by the scene light, times a dye (dimmed and tinted looks).

include "mesh.fxh"
float4 Light;
texture tex0 linear wrap;
float4 dye = 1, 1, 1, 1;

technique Main
{
    pass P0
    {
        vertex = meshVertex;
        fragment = diffuseFragment;
    }
}

glsl diffuseFragment
in vec3 worldNormal;
in vec2 texCoord;
out vec4 fragmentColor;

void main()
{
    // Light is the direction the light travels; faces turned away keep the ambient part.
    float facing = max(dot(normalize(worldNormal), -Light.xyz), 0.0);
    vec4 texel = texture(tex0, texCoord);
    fragmentColor = vec4(texel.rgb * (0.4 + 0.6 * facing), texel.a) * dye;
}
endglsl
