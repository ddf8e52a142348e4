// The floor of a first start's memory: a bare program (the floors' SDL2 window and OpenGL context,
// full screen, tools/measure/floor.h) that makes the very programs the game made, read from the
// game's program cache folder (each file holds a program's two sources and the driver's binary),
// and draws once with each, as the game's first frames do. "source" compiles and links each from
// its sources, as the game's first start does; "binary" loads each stored binary, as the game's
// later starts do. Prints the process's resident set in bytes with the window open, and again
// after the programs and a frame: "window <bytes> programs <bytes> made <count>".
//   vx_programs_floor source|binary <the game's program cache folder>
#include "bench/app/ResidentSet.h"
#include "platform/desktop/gl/GlProgramEntry.h"
#include "tools/measure/floor.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using vx::bench::residentBytes;

GLuint compiled(GLenum kind, const std::string& source)
{
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    return ok ? shader : 0;
}

GLuint fromSources(const vx::platform::GlProgramEntry& entry)
{
    const GLuint vertex = compiled(GL_VERTEX_SHADER, entry.vertexSource);
    const GLuint fragment = compiled(GL_FRAGMENT_SHADER, entry.fragmentSource);
    if (!vertex || !fragment)
        return 0;
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return program;
}

GLuint fromBinary(const vx::platform::GlProgramEntry& entry)
{
    const GLuint program = glCreateProgram();
    glProgramBinary(program, entry.format, entry.binary.data(), static_cast<GLsizei>(entry.binary.size()));
    return program;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || (std::strcmp(argv[1], "source") != 0 && std::strcmp(argv[1], "binary") != 0)) {
        std::fprintf(stderr, "usage: vx_programs_floor source|binary <program cache folder>\n");
        return 2;
    }
    const bool fromSource = std::strcmp(argv[1], "source") == 0;
    std::vector<vx::platform::GlProgramEntry> entries;
    std::error_code failed;
    for (const auto& file : std::filesystem::directory_iterator(argv[2], failed)) {
        std::ifstream in(file.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (auto entry = vx::platform::GlProgramEntry::read(bytes))
            entries.push_back(std::move(*entry));
    }
    if (entries.empty()) {
        std::fprintf(stderr, "vx_programs_floor: no program in %s\n", argv[2]);
        return 1;
    }
    Floor* floor = floorOpen(FloorClear, 0, 0, 1);
    if (!floor)
        return 1;
    floorFrame(floor);
    glFinish();
    const double window = residentBytes();
    // One draw with each: the driver builds a program's code for drawing at its first draw.
    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    int made = 0;
    std::vector<GLuint> programs;
    for (const auto& entry : entries) {
        const GLuint program = fromSource ? fromSources(entry) : fromBinary(entry);
        GLint linked = GL_FALSE;
        if (program)
            glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (!linked)
            continue;
        glUseProgram(program);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        programs.push_back(program);
        ++made;
    }
    glUseProgram(0);
    floorFrame(floor);
    glFinish();
    std::printf("window %.0f programs %.0f made %d\n", window, residentBytes(), made);
    for (const GLuint program : programs)
        glDeleteProgram(program);
    glDeleteVertexArrays(1, &vertexArray);
    floorClose(floor);
    return made == static_cast<int>(entries.size()) ? 0 : 1;
}
