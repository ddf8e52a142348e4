# Test fixture: the texture times "dye", over a quad given in clip space.
texture tex0 point clamp;
float4 dye;

technique T
{
    pass P { vertex = quad; fragment = dyed; cull = none; depthTest = false; }
}

include "quad.fxh"

glsl dyed
in vec2 uv;
out vec4 c;
void main() { c = texture(tex0, uv) * dye; }
endglsl
