# The two-tone lighting of ink with the player colour of player (texture alpha towards 0 takes on
# PlayerColor). Drawn opaque.

include "mesh.fxh"
float4 Light;
texture tex0 linear wrap;
float4 PlayerColor = 1, 1, 1, 1;

technique Main
{
    pass P0
    {
        vertex = meshVertex;
        fragment = playerInkFragment;
    }
}

glsl playerInkFragment
in vec3 worldNormal;
in vec2 texCoord;
out vec4 fragmentColor;

void main()
{
    float facing = dot(normalize(worldNormal), -Light.xyz);
    float tone = facing > 0.3 ? 1.0 : 0.6;
    vec4 texel = texture(tex0, texCoord);
    vec3 colour = mix(texel.rgb * PlayerColor.rgb, texel.rgb, texel.a);
    fragmentColor = vec4(colour * tone, 1.0);
}
endglsl
