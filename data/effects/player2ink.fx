# Two-tone lit meshes in both colours of a player: the mask's red marks where the texture takes on
# PlayerColor1 (the primary colour), its green where it takes on PlayerColor0 (the secondary
# colour); where the mask is black the texture keeps its own colour. Drawn opaque.

include "mesh.fxh"
float4 Light;
texture tex0 linear wrap;
texture maskTex linear wrap;
float4 PlayerColor0 = 1, 1, 1, 1;
float4 PlayerColor1 = 1, 1, 1, 1;

technique Main
{
    pass P0
    {
        vertex = meshVertex;
        fragment = player2InkFragment;
    }
}

glsl player2InkFragment
in vec3 worldNormal;
in vec2 texCoord;
out vec4 fragmentColor;

void main()
{
    float facing = dot(normalize(worldNormal), -Light.xyz);
    float tone = facing > 0.3 ? 1.0 : 0.6;
    vec3 texel = texture(tex0, texCoord).rgb;
    vec2 mask = texture(maskTex, texCoord).rg;
    // Overlapping marks share out the texel rather than brightening it.
    float plain = max(1.0 - mask.r - mask.g, 0.0);
    vec3 dye = (vec3(plain) + PlayerColor1.rgb * mask.r + PlayerColor0.rgb * mask.g) / max(plain + mask.r + mask.g, 1.0);
    fragmentColor = vec4(texel * dye * tone, 1.0);
}
endglsl
