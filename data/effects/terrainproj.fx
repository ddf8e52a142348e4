# A texture laid onto the ground from above (paths, ranges, markers on the hexes): the world
# position goes through TexMat and the x and z of the result are the texture coordinates.
# Blended over the ground, writing no depth, pulled slightly towards the eye so that it wins
# against the ground it lies on.

float4x4 WorldMat;
float4x4 WorldViewProjMat;
float4x4 TexMat = 1, 0, 0, 0,  0, 1, 0, 0,  0, 0, 1, 0,  0, 0, 0, 1;
texture tex0 linear clamp;

technique Main
{
    pass P0
    {
        vertex = terrainProjVertex;
        fragment = terrainProjFragment;
        blend = alpha;
        depthWrite = false;
        depthBias = -0.0005;
    }
}

glsl terrainProjVertex
layout(location = POSITION) in vec3 position;
out vec2 texCoord;

void main()
{
    gl_Position = WorldViewProjMat * vec4(position, 1.0);
    texCoord = (TexMat * (WorldMat * vec4(position, 1.0))).xz;
}
endglsl

glsl terrainProjFragment
in vec2 texCoord;
out vec4 fragmentColor;

void main()
{
    fragmentColor = texture(tex0, texCoord);
}
endglsl
