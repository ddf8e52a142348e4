#pragma once

#include <epoxy/gl.h>

#include <string>

namespace vx::platform {

class GlProgramCache;

// The program of two sources: the cache's stored one when it has one (cache may be null), else
// compiled and linked, and then stored. 0 when a source does not compile or the pair does not
// link, with the log and the failed stage (GL_VERTEX_SHADER, GL_FRAGMENT_SHADER, or GL_PROGRAM
// for the link).
GLuint makeProgram(const std::string& vertexSource, const std::string& fragmentSource, GlProgramCache* cache,
                   std::string& log, GLenum& failed);

} // namespace vx::platform
