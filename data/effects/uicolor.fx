# Windows filled with one colour, its alpha times the draw's Alpha; over everything, both sides.
# The target's alpha gathers the coverage (over), so windows drawn into a texture keep it.

include "window.fxh"
float4 color = 1, 1, 1, 1;

technique Main
{
    pass P0
    {
        vertex = windowVertex;
        fragment = uiColorFragment;
        blend = alpha;
        blendAlpha = over;
        depthTest = false;
        cull = none;
    }
}

glsl uiColorFragment
in vec2 texCoord;
out vec4 fragmentColor;

void main()
{
    fragmentColor = vec4(color.rgb, color.a * Alpha);
}
endglsl
