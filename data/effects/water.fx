# Water: the water texture (tex0, texture coordinate 0) moved by two normal maps (tex1 and tex2,
# texture coordinate 1) that scroll by the morphing offsets xoffset, yoffset and xoffset1,
# yoffset1; the normals also shade it by the scene light.

float4x4 WorldViewProjMat;
float4x4 TexMat = 1, 0, 0, 0,  0, 1, 0, 0,  0, 0, 1, 0,  0, 0, 0, 1;
float4 Light;
texture tex0 linear wrap;
texture tex1 linear wrap;
texture tex2 linear wrap;
float xoffset;
float yoffset;
float xoffset1;
float yoffset1;

technique Main
{
    pass P0
    {
        vertex = waterVertex;
        fragment = waterFragment;
    }
}

glsl waterVertex
layout(location = POSITION) in vec3 position;
layout(location = TEXCOORD0) in vec2 uv0;
layout(location = TEXCOORD1) in vec2 uv1;
out vec2 waterCoord;
out vec2 waveCoord;

void main()
{
    gl_Position = WorldViewProjMat * vec4(position, 1.0);
    waterCoord = (TexMat * vec4(uv0, 0.0, 1.0)).xy;
    waveCoord = uv1;
}
endglsl

glsl waterFragment
in vec2 waterCoord;
in vec2 waveCoord;
out vec4 fragmentColor;

void main()
{
    // Small waves move one way, big slow ones (a quarter of the frequency) another.
    vec3 small = texture(tex1, waveCoord + vec2(xoffset, yoffset)).rgb * 2.0 - 1.0;
    vec3 big = texture(tex2, waveCoord * 0.25 + vec2(xoffset1, yoffset1)).rgb * 2.0 - 1.0;
    vec3 wave = small + big;
    vec4 water = texture(tex0, waterCoord + wave.xy * 0.03);
    // The maps' blue is up; the water lies in the x-z plane.
    vec3 normal = normalize(vec3(wave.x, max(wave.z, 0.1), wave.y));
    float facing = max(dot(normal, -Light.xyz), 0.0);
    fragmentColor = vec4(water.rgb * (0.7 + 0.3 * facing), 1.0);
}
endglsl
