# Test fixture: the whole quad in "color".
float4 color;

technique T
{
    pass P { vertex = quad; fragment = painted; cull = none; depthTest = false; }
}

include "quad.fxh"

glsl painted
out vec4 c;
void main() { c = color; }
endglsl
