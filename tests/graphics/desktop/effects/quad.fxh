# Test fixture: a quad given in clip space, its texture coordinates spanning the textures once.
glsl quad
layout(location = POSITION) in vec3 position;
out vec2 uv;
void main() { gl_Position = vec4(position, 1.0); uv = vec2(position.x + 1.0, 1.0 - position.y) * 0.5; }
endglsl
