# The look of a selected mesh: diffuse lighting with a bright rim where the surface turns away
# from the eye.

float4x4 WorldMat;
float4x4 WorldViewProjMat;
float4x4 InvTransposeWorld;
float4x4 TexMat = 1, 0, 0, 0,  0, 1, 0, 0,  0, 0, 1, 0,  0, 0, 0, 1;
float4 Eye;
float4 Light;
texture tex0 linear wrap;

technique Main
{
    pass P0
    {
        vertex = selectedMeshVertex;
        fragment = diffuseSelectedFragment;
    }
}

glsl selectedMeshVertex
layout(location = POSITION) in vec3 position;
layout(location = NORMAL) in vec3 normal;
layout(location = TEXCOORD0) in vec2 uv;
out vec3 worldNormal;
out vec3 worldPosition;
out vec2 texCoord;

void main()
{
    gl_Position = WorldViewProjMat * vec4(position, 1.0);
    worldNormal = (InvTransposeWorld * vec4(normal, 0.0)).xyz;
    worldPosition = (WorldMat * vec4(position, 1.0)).xyz;
    texCoord = (TexMat * vec4(uv, 0.0, 1.0)).xy;
}
endglsl

glsl diffuseSelectedFragment
in vec3 worldNormal;
in vec3 worldPosition;
in vec2 texCoord;
out vec4 fragmentColor;

void main()
{
    vec3 n = normalize(worldNormal);
    float facing = max(dot(n, -Light.xyz), 0.0);
    vec3 toEye = Eye.xyz - worldPosition;
    float towardsEye = length(toEye) > 0.0 ? max(dot(n, normalize(toEye)), 0.0) : 1.0;
    float rim = pow(1.0 - towardsEye, 2.0);
    vec4 texel = texture(tex0, texCoord);
    fragmentColor = vec4(texel.rgb * (0.4 + 0.6 * facing) + vec3(1.0, 0.95, 0.7) * rim, texel.a);
}
endglsl
