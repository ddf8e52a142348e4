# The vertex program of the post-processing effects: the full-screen quad comes in clip space
# with texture coordinates from 0 to 1 and no half-pixel offset. Pixel centres lie on whole
# coordinates, so a pixel's coordinate is that of its texel's left and top edge: the programs
# add half a texel of the target to sample the texel's centre. Included by bloom and combine.

glsl postVertex
layout(location = POSITION) in vec3 position;
layout(location = TEXCOORD0) in vec2 uv;
out vec2 texCoord;

void main()
{
    gl_Position = vec4(position, 1.0);
    texCoord = uv;
}
endglsl
