#include "platform/desktop/gl/GlProgramBuild.h"

#include "platform/desktop/gl/GlProgramCache.h"

#include <algorithm>

namespace vx::platform {

namespace {

template <class GetLength, class GetLog>
std::string infoLog(GLuint object, GetLength getLength, GetLog getLog)
{
    GLint length = 0;
    getLength(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    getLog(object, length, nullptr, log.data());
    log.resize(log.find('\0') == std::string::npos ? log.size() : log.find('\0'));
    return log;
}

// Compiles one shader; 0 with the compiler's log when it does not compile.
GLuint compileShader(GLenum kind, const std::string& source, std::string& log)
{
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        log = infoLog(shader, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Links a program from two compiled shaders, which it deletes whatever the outcome; 0 with the
// linker's log when it does not link. retrievable: the driver is asked to keep the program's binary.
GLuint linkProgram(GLuint vertexShader, GLuint fragmentShader, std::string& log, bool retrievable)
{
    GLuint program = glCreateProgram();
    if (retrievable)
        glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glLinkProgram(program);
    // A linked program needs its shaders no more: detached, the driver frees their source and
    // compiled code, which an attached shader marked for deletion would keep.
    glDetachShader(program, vertexShader);
    glDetachShader(program, fragmentShader);
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        log = infoLog(program, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

} // namespace

GLuint makeProgram(const std::string& vertexSource, const std::string& fragmentSource, GlProgramCache* cache,
                   std::string& log, GLenum& failed)
{
    if (cache)
        if (const GLuint stored = cache->load(vertexSource, fragmentSource))
            return stored;
    const GLuint vs = compileShader(GL_VERTEX_SHADER, vertexSource, log);
    if (!vs) {
        failed = GL_VERTEX_SHADER;
        return 0;
    }
    const GLuint fs = compileShader(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (!fs) {
        glDeleteShader(vs);
        failed = GL_FRAGMENT_SHADER;
        return 0;
    }
    const bool storing = cache && cache->active();
    const GLuint program = linkProgram(vs, fs, log, storing);
    if (!program) {
        failed = GL_PROGRAM;
        return 0;
    }
    if (storing)
        cache->store(program, vertexSource, fragmentSource);
    return program;
}

} // namespace vx::platform
