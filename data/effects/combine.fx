# The last step of post-processing: the scene (tex0, the size of the target) plus the blurred
# glow (tex1, smaller, stretched over the target).

include "postquad.fxh"
texture tex0 point clamp;
texture tex1 linear clamp;

technique T0
{
    pass P0
    {
        vertex = postVertex;
        fragment = combineFragment;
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
    // Half a scene texel onto the coordinate: the scene comes out texel for texel.
    vec2 centre = texCoord + 0.5 / vec2(textureSize(tex0, 0));
    vec4 scene = texture(tex0, centre);
    vec4 glow = texture(tex1, centre);
    fragmentColor = vec4(scene.rgb + glow.rgb, scene.a);
}
endglsl
