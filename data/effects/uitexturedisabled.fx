# Windows showing a texture in the look of a disabled control: grey and darker, without
# scrolling. Its alpha times the draw's Alpha; over everything, both sides.
# The target's alpha gathers the coverage (over), so windows drawn into a texture keep it.

include "window.fxh"
texture tex0 linear wrap;

technique Main
{
    pass P0
    {
        vertex = windowVertex;
        fragment = uiTextureDisabledFragment;
        blend = alpha;
        blendAlpha = over;
        depthTest = false;
        cull = none;
    }
}

glsl uiTextureDisabledFragment
in vec2 texCoord;
out vec4 fragmentColor;

void main()
{
    vec4 texel = texture(tex0, texCoord);
    float grey = dot(texel.rgb, vec3(0.299, 0.587, 0.114)) * 0.6;
    fragmentColor = vec4(vec3(grey), texel.a * Alpha);
}
endglsl
