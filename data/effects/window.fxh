# The vertex program of the window effects: the window quad (position, texture coordinate 0,
# colour) through WorldMat, which the visuals set to window x screen; texture coordinates through
# TexMat. Included by uicolor, uitexture and uitexturedisabled.

float4x4 WorldMat;
float4x4 TexMat = 1, 0, 0, 0,  0, 1, 0, 0,  0, 0, 1, 0,  0, 0, 0, 1;
float Alpha = 1;

glsl windowVertex
layout(location = POSITION) in vec3 position;
layout(location = TEXCOORD0) in vec2 uv;
out vec2 texCoord;

void main()
{
    gl_Position = WorldMat * vec4(position, 1.0);
    texCoord = (TexMat * vec4(uv, 0.0, 1.0)).xy;
}
endglsl
