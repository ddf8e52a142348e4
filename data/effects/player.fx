# Lit textured meshes in a player's colour: where the texture's alpha falls towards 0 the texture
# takes on PlayerColor; alpha 1 keeps the texture's own colour. Drawn opaque.

include "mesh.fxh"
float4 Light;
texture tex0 linear wrap;
float4 PlayerColor = 1, 1, 1, 1;

technique Main
{
    pass P0
    {
        vertex = meshVertex;
        fragment = playerFragment;
    }
}

glsl playerFragment
in vec3 worldNormal;
in vec2 texCoord;
out vec4 fragmentColor;

void main()
{
    float facing = max(dot(normalize(worldNormal), -Light.xyz), 0.0);
    vec4 texel = texture(tex0, texCoord);
    vec3 colour = mix(texel.rgb * PlayerColor.rgb, texel.rgb, texel.a);
    fragmentColor = vec4(colour * (0.4 + 0.6 * facing), 1.0);
}
endglsl
