# Meshes in one flat colour.

float4x4 WorldViewProjMat;
float4 color = 1, 1, 1, 1;

technique Main
{
    pass P0
    {
        vertex = flatVertex;
        fragment = flatFragment;
    }
}

glsl flatVertex
layout(location = POSITION) in vec3 position;

void main()
{
    gl_Position = WorldViewProjMat * vec4(position, 1.0);
}
endglsl

glsl flatFragment
out vec4 fragmentColor;

void main()
{
    fragmentColor = color;
}
endglsl
