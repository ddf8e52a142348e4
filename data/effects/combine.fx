# The last step of post-processing: the blurred glow (tex0, smaller, stretched over the target)
# added onto the scene, which is already in the target. The target's alpha stays the scene's.

include "postquad.fxh"
texture tex0 linear clamp;
# The target's width and height in pixels.
float2 targetSize = 1, 1;

technique T0
{
    pass P0
    {
        vertex = postVertex;
        fragment = combineFragment;
        blend = additive;
        colorWrite = rgb;
        depthTest = false;
        depthWrite = false;
        cull = none;
    }
}

glsl combineFragment
in vec2 texCoord;
out vec4 fragmentColor;

void main()
{
    // Half a target pixel onto the coordinate: the glow is read at the pixel's centre.
    vec2 centre = texCoord + 0.5 / targetSize;
    fragmentColor = vec4(texture(tex0, centre).rgb, 1.0);
}
endglsl
