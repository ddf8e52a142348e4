# The vertex program of the lit mesh effects: the position to clip space, the normal to world
# space, texture coordinate 0 through TexMat. Included by diffuse, diffusealpha, ink, player,
# playerink and player2ink.

float4x4 WorldViewProjMat;
float4x4 InvTransposeWorld;
float4x4 TexMat = 1, 0, 0, 0,  0, 1, 0, 0,  0, 0, 1, 0,  0, 0, 0, 1;

glsl meshVertex
layout(location = POSITION) in vec3 position;
layout(location = NORMAL) in vec3 normal;
layout(location = TEXCOORD0) in vec2 uv;
out vec3 worldNormal;
out vec2 texCoord;

void main()
{
    gl_Position = WorldViewProjMat * vec4(position, 1.0);
    worldNormal = (InvTransposeWorld * vec4(normal, 0.0)).xyz;
    texCoord = (TexMat * vec4(uv, 0.0, 1.0)).xy;
}
endglsl
