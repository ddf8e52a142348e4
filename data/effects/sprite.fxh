# The programs of the particle effects: sprites with a position, a colour word and texture
# coordinate 0; the texture times the vertex colour. Included by particle and particleadditive.

float4x4 WorldViewProjMat;
float4x4 TexMat = 1, 0, 0, 0,  0, 1, 0, 0,  0, 0, 1, 0,  0, 0, 0, 1;
texture tex0 linear clamp;

glsl spriteVertex
layout(location = POSITION) in vec3 position;
layout(location = COLOR0) in vec4 color;
layout(location = TEXCOORD0) in vec2 uv;
out vec4 vertexColor;
out vec2 texCoord;

void main()
{
    gl_Position = WorldViewProjMat * vec4(position, 1.0);
    vertexColor = color;
    texCoord = (TexMat * vec4(uv, 0.0, 1.0)).xy;
}
endglsl

glsl spriteFragment
in vec4 vertexColor;
in vec2 texCoord;
out vec4 fragmentColor;

void main()
{
    fragmentColor = texture(tex0, texCoord) * vertexColor;
}
endglsl
