# Opaque black (the plane under the map).

float4x4 WorldViewProjMat;

technique Main
{
    pass P0
    {
        vertex = blackVertex;
        fragment = blackFragment;
    }
}

glsl blackVertex
layout(location = POSITION) in vec3 position;

void main()
{
    gl_Position = WorldViewProjMat * vec4(position, 1.0);
}
endglsl

glsl blackFragment
out vec4 fragmentColor;

void main()
{
    fragmentColor = vec4(0.0, 0.0, 0.0, 1.0);
}
endglsl
