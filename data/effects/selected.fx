# Unlit transparent textures (selection marks, glowing and see-through parts): the texture as it
# is, its alpha times the draw's Alpha; blended, writing no depth.

float4x4 WorldViewProjMat;
float4x4 TexMat = 1, 0, 0, 0,  0, 1, 0, 0,  0, 0, 1, 0,  0, 0, 0, 1;
float Alpha = 1;
texture tex0 linear wrap;

technique Main
{
    pass P0
    {
        vertex = unlitVertex;
        fragment = unlitFragment;
        blend = alpha;
        depthWrite = false;
    }
}

glsl unlitVertex
layout(location = POSITION) in vec3 position;
layout(location = TEXCOORD0) in vec2 uv;
out vec2 texCoord;

void main()
{
    gl_Position = WorldViewProjMat * vec4(position, 1.0);
    texCoord = (TexMat * vec4(uv, 0.0, 1.0)).xy;
}
endglsl

glsl unlitFragment
in vec2 texCoord;
out vec4 fragmentColor;

void main()
{
    vec4 texel = texture(tex0, texCoord);
    fragmentColor = vec4(texel.rgb, texel.a * Alpha);
}
endglsl
