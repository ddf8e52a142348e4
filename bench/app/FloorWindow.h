#pragma once

// The floor programs' window, for the client benchmarks to measure the client beside.
#include "bench/app/OutpostClient.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace vx::bench {

// What a floor draws each frame: a clear alone, or a clear and one lit, textured ground plane.
enum class FloorKind { clear, ground };

// The floor program's window: SDL2 on the run's video driver and an OpenGL 3.3 core context made as
// a plain program makes one (the window with a depth and stencil buffer of its own), and nothing
// of ours. The clear floor clears and swaps. The ground floor also draws one ground plane in
// perspective filling the window, textured (512 x 512 RGBA, mipmapped, trilinear, repeat) and lit
// as the lit meshes are (texel x (0.4 + 0.6 x facing)), depth tested, its texture coordinates
// panning every frame: the least a frame showing a moving textured ground costs on the driver.
class FloorWindow {
public:
    explicit FloorWindow(FloorKind kind = FloorKind::clear)
    {
        setenv("SDL_VIDEODRIVER", vx::bench::videoDriver(), 1);
        keepDisplayOpen();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return;
        video_ = true;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        window_ = SDL_CreateWindow("floor", 0, 0, frameWidth, frameHeight,
            SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
        if (!window_)
            return;
        SDL_ShowWindow(window_);
        context_ = SDL_GL_CreateContext(window_);
        if (!context_)
            return;
        SDL_GL_SetSwapInterval(0);
        SDL_GL_GetDrawableSize(window_, &width_, &height_);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        ready_ = kind == FloorKind::clear || makeGround();
    }
    ~FloorWindow()
    {
        if (context_) {
            if (program_)
                glDeleteProgram(program_);
            if (texture_)
                glDeleteTextures(1, &texture_);
            if (buffer_)
                glDeleteBuffers(1, &buffer_);
            if (vertexArray_)
                glDeleteVertexArrays(1, &vertexArray_);
            SDL_GL_DeleteContext(context_);
        }
        if (window_)
            SDL_DestroyWindow(window_);
        if (video_)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    FloorWindow(const FloorWindow&) = delete;
    FloorWindow& operator=(const FloorWindow&) = delete;

    bool ready() const { return ready_; }
    // One frame, waited for: the offscreen driver's swap shows nothing, and a frame nobody waits
    // for would never be drawn.
    void frame()
    {
        draw();
        SDL_GL_SwapWindow(window_);
        glFinish();
    }

private:
    void draw()
    {
        glViewport(0, 0, width_, height_);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        if (program_) {
            const float step = static_cast<float>(frames_++);
            glUniform2f(panAt_, step * 0.003f, step * 0.001f);
            glDrawArrays(GL_TRIANGLES, 0, 6);
        }
    }

    static GLuint compile(GLenum kind, const char* source)
    {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        GLint ok = GL_FALSE;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            glGetShaderInfoLog(shader, sizeof log, nullptr, log);
            std::fprintf(stderr, "ground floor: %s\n", log);
            glDeleteShader(shader);
            return 0;
        }
        return shader;
    }

    bool makeGround()
    {
        const char* vertex = "#version 330 core\nlayout(location=0) in vec3 p; layout(location=1) in vec2 t;\n"
                             "uniform mat4 mvp; uniform vec2 pan; out vec2 tc;\n"
                             "void main(){ tc = t + pan; gl_Position = mvp * vec4(p, 1.0); }\n";
        const char* fragment = "#version 330 core\nin vec2 tc; uniform sampler2D tex0; uniform vec4 Light; out vec4 o;\n"
                               "void main(){ float facing = max(dot(normalize(vec3(0, 1, 0)), -Light.xyz), 0.0);\n"
                               " vec4 texel = texture(tex0, tc); o = vec4(texel.rgb * (0.4 + 0.6 * facing), texel.a); }\n";
        const GLuint vs = compile(GL_VERTEX_SHADER, vertex);
        const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
        if (!vs || !fs)
            return false;
        program_ = glCreateProgram();
        glAttachShader(program_, vs);
        glAttachShader(program_, fs);
        glLinkProgram(program_);
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint linked = GL_FALSE;
        glGetProgramiv(program_, GL_LINK_STATUS, &linked);
        if (!linked)
            return false;
        glUseProgram(program_);
        // A plane y = 0 from x -400 to 400 and z 0 to -800, seen from 60 up, looking 35 degrees down.
        const float plane[] = {-400, 0, 0, 0, 0, 400, 0, 0, 16, 0, 400, 0, -800, 16, 16,
            -400, 0, 0, 0, 0, 400, 0, -800, 16, 16, -400, 0, -800, 0, 16};
        glGenVertexArrays(1, &vertexArray_);
        glBindVertexArray(vertexArray_);
        glGenBuffers(1, &buffer_);
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        glBufferData(GL_ARRAY_BUFFER, sizeof plane, plane, GL_STATIC_DRAW);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 20, nullptr);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 20, reinterpret_cast<const void*>(12));
        glEnableVertexAttribArray(1);
        constexpr int side = 512;
        std::vector<uint8_t> image(side * side * 4);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                uint8_t* texel = &image[4 * (y * side + x)];
                texel[0] = static_cast<uint8_t>(x ^ y);
                texel[1] = static_cast<uint8_t>(x * 3 + y);
                texel[2] = static_cast<uint8_t>(y * 5);
                texel[3] = 255;
            }
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glUniform1i(glGetUniformLocation(program_, "tex0"), 0);
        glUniform4f(glGetUniformLocation(program_, "Light"), 0.3f, -0.8f, 0.5f, 0.0f);
        // Column-major projection x view (a 45 degree field of view, near 1, far 2000); the eye 60
        // above the plane, turned 35 degrees down so that the plane fills the whole view.
        const float aspect = static_cast<float>(width_) / static_cast<float>(height_ > 0 ? height_ : 1);
        const float f = 1.0f / std::tan(0.5f * 45.0f * std::numbers::pi_v<float> / 180.0f);
        const float n = 1.0f;
        const float far = 2000.0f;
        const float pitch = 35.0f * std::numbers::pi_v<float> / 180.0f;
        const float c = std::cos(pitch);
        const float s = std::sin(pitch);
        const float projection[16] = {f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, (far + n) / (n - far), -1, 0, 0,
            2 * far * n / (n - far), 0};
        const float view[16] = {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, -60 * c, -60 * s, 1};
        float mvp[16] = {};
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 4; ++row)
                for (int k = 0; k < 4; ++k)
                    mvp[column * 4 + row] += projection[k * 4 + row] * view[column * 4 + k];
        glUniformMatrix4fv(glGetUniformLocation(program_, "mvp"), 1, GL_FALSE, mvp);
        panAt_ = glGetUniformLocation(program_, "pan");
        glEnable(GL_DEPTH_TEST);
        glClearColor(0.0f, 0.1f, 0.4f, 1.0f);
        return glGetError() == GL_NO_ERROR && groundCoversTheView();
    }

    // Whether a frame shows the plane at the view's corners and middle rather than the clear colour:
    // a floor whose plane lies outside the view would time a bare clear.
    bool groundCoversTheView()
    {
        draw();
        const int places[5][2] = {{1, 1}, {width_ - 2, 1}, {width_ / 2, height_ / 2}, {1, height_ - 2},
            {width_ - 2, height_ - 2}};
        for (const auto& place : places) {
            uint8_t pixel[4] = {};
            glReadPixels(place[0], place[1], 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
            const auto near = [](uint8_t value, int to) { return std::abs(value - to) <= 1; };
            if (near(pixel[0], 0) && near(pixel[1], 26) && near(pixel[2], 102)) {
                std::fprintf(stderr, "ground floor: the plane does not cover the view at %d, %d\n", place[0],
                    place[1]);
                return false;
            }
        }
        SDL_GL_SwapWindow(window_);
        glFinish();
        return true;
    }

    bool video_ = false;
    bool ready_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    GLuint program_ = 0;
    GLuint texture_ = 0;
    GLuint buffer_ = 0;
    GLuint vertexArray_ = 0;
    GLint panAt_ = -1;
    int64_t frames_ = 0;
};

} // namespace vx::bench
