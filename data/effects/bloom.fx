# The glow blur: a separable blur of the glow image, BloomX across and then BloomY down, each a
# 13-tap Gaussian kernel (sigma 2 texels), so the glow falls off with distance.

include "postquad.fxh"
texture tex0 linear clamp;

technique BloomX
{
    pass P0
    {
        vertex = postVertex;
        fragment = bloomXFragment;
        depthTest = false;
        depthWrite = false;
        cull = none;
    }
}

technique BloomY
{
    pass P0
    {
        vertex = postVertex;
        fragment = bloomYFragment;
        depthTest = false;
        depthWrite = false;
        cull = none;
    }
}

glsl bloomXFragment
in vec2 texCoord;
out vec4 fragmentColor;

void main()
{
    vec2 texel = 1.0 / vec2(textureSize(tex0, 0));
    vec2 centre = texCoord + 0.5 * texel;
    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (int i = -6; i <= 6; ++i) {
        float d = float(i);
        float w = exp(-d * d / 8.0);
        sum += texture(tex0, centre + vec2(d * texel.x, 0.0)) * w;
        total += w;
    }
    fragmentColor = sum / total;
}
endglsl

glsl bloomYFragment
in vec2 texCoord;
out vec4 fragmentColor;

void main()
{
    vec2 texel = 1.0 / vec2(textureSize(tex0, 0));
    vec2 centre = texCoord + 0.5 * texel;
    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (int i = -6; i <= 6; ++i) {
        float d = float(i);
        float w = exp(-d * d / 8.0);
        sum += texture(tex0, centre + vec2(0.0, d * texel.y)) * w;
        total += w;
    }
    fragmentColor = sum / total;
}
endglsl
