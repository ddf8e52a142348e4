# Transparent textured meshes: as diffuse, blended by the texture's alpha, writing no depth.

include "mesh.fxh"
float4 Light;
texture tex0 linear wrap;
float4 dye = 1, 1, 1, 1;

technique Main
{
    pass P0
    {
        vertex = meshVertex;
        fragment = diffuseAlphaFragment;
        blend = alpha;
        depthWrite = false;
    }
}

glsl diffuseAlphaFragment
in vec3 worldNormal;
in vec2 texCoord;
out vec4 fragmentColor;

void main()
{
    float facing = max(dot(normalize(worldNormal), -Light.xyz), 0.0);
    vec4 texel = texture(tex0, texCoord);
    // Fully transparent texels leave the depth buffer alone as well.
    if (texel.a * dye.a <= 0.0)
        discard;
    fragmentColor = vec4(texel.rgb * (0.4 + 0.6 * facing), texel.a) * dye;
}
endglsl
