#pragma once

#include <epoxy/gl.h>

#include <string>

namespace vx::platform {

// Compiles one shader; 0 with the compiler's log when it does not compile.
GLuint compileShader(GLenum kind, const std::string& source, std::string& log);
// Links a program from two compiled shaders, which it deletes whatever the outcome; 0 with the
// linker's log when it does not link.
GLuint linkProgram(GLuint vertexShader, GLuint fragmentShader, std::string& log);

} // namespace vx::platform
