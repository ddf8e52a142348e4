# Test fixture: "PlayerColor1" where the mask is red, "PlayerColor0" where it is green, the
# texture elsewhere. The player colours come scaled by their alpha; divided back for the screen.
texture tex0 point clamp;
texture maskTex point clamp;
float4 PlayerColor0;
float4 PlayerColor1;

technique T
{
    pass P { vertex = quad; fragment = inked; cull = none; depthTest = false; }
}

include "quad.fxh"

glsl inked
in vec2 uv;
out vec4 c;
void main()
{
    vec4 mask = texture(maskTex, uv);
    vec3 base = texture(tex0, uv).rgb;
    vec3 primary = PlayerColor1.rgb / PlayerColor1.a;
    vec3 secondary = PlayerColor0.rgb / PlayerColor0.a;
    c = vec4(base * (1.0 - mask.r - mask.g) + primary * mask.r + secondary * mask.g, 1.0);
}
endglsl
