# Windows showing a texture; the texture coordinates move by scrollSpeed texture sizes a second.
# Its alpha times the draw's Alpha; over everything, both sides.
# The target's alpha gathers the coverage (over), so windows drawn into a texture keep it.

include "window.fxh"
float Time;
float2 scrollSpeed;
texture tex0 linear wrap;

technique Main
{
    pass P0
    {
        vertex = windowVertex;
        fragment = uiTextureFragment;
        blend = alpha;
        blendAlpha = over;
        depthTest = false;
        cull = none;
    }
}

glsl uiTextureFragment
in vec2 texCoord;
out vec4 fragmentColor;

void main()
{
    // Only the fraction matters to a wrapping texture; keeping it small keeps long runs precise.
    vec2 scroll = fract(scrollSpeed * Time);
    vec4 texel = texture(tex0, texCoord + scroll);
    fragmentColor = vec4(texel.rgb, texel.a * Alpha);
}
endglsl
