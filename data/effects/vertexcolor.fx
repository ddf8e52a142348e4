# Vertices that carry their own colour: line sets and markers.

float4x4 WorldViewProjMat;
float Alpha = 1;

technique Main
{
    pass P0
    {
        vertex = vertexColorVertex;
        fragment = vertexColorFragment;
        blend = alpha;
        cull = none;
    }
}

glsl vertexColorVertex
layout(location = POSITION) in vec3 position;
layout(location = COLOR0) in vec4 color;
out vec4 vertexColor;

void main()
{
    gl_Position = WorldViewProjMat * vec4(position, 1.0);
    vertexColor = vec4(color.rgb, color.a * Alpha);
}
endglsl

glsl vertexColorFragment
in vec4 vertexColor;
out vec4 fragmentColor;

void main()
{
    fragmentColor = vertexColor;
}
endglsl
