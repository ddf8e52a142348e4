// The floor programs' window (see floor.h).
#include "floor.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <math.h>
#include <stdio.h>
#include <stdlib.h>

// State of one open floor. It starts zeroed, and floorClose takes zero as not made yet, so it can
// tear down a half-built floor. program also tells the kinds apart: non-zero is the ground floor,
// zero the clear floor.
struct Floor {
    SDL_Window* window;
    SDL_GLContext context;
    int width;
    int height;
    GLuint program;
    GLuint texture;
    GLuint buffer;
    GLuint vertexArray;
    GLint panAt;
    long frames;
};

// The clear colour, which no pixel of the ground plane has.
static const unsigned char clearColour[3] = {0, 26, 102};

// Returns 0 after printing the driver's log; GL never names a shader 0, so the caller can test for
// it.
static GLuint compile(GLenum kind, const char* source)
{
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, NULL);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {0};
        glGetShaderInfoLog(shader, sizeof log, NULL, log);
        fprintf(stderr, "ground floor: %s\n", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Builds the ground's GL objects and leaves program, vertex array and texture bound, because draw
// binds nothing itself. Needs a current context and the floor's width and height, from which the
// aspect comes. On failure it returns 0 and leaves what it stored in floor for floorClose to
// delete.
static int makeGround(struct Floor* floor)
{
    const char* vertex = "#version 330 core\nlayout(location=0) in vec3 p; layout(location=1) in vec2 t;\n"
                         "uniform mat4 mvp; uniform vec2 pan; out vec2 tc;\n"
                         "void main(){ tc = t + pan; gl_Position = mvp * vec4(p, 1.0); }\n";
    const char* fragment = "#version 330 core\nin vec2 tc; uniform sampler2D tex0; uniform vec4 Light; out vec4 o;\n"
                           "void main(){ float facing = max(dot(normalize(vec3(0, 1, 0)), -Light.xyz), 0.0);\n"
                           " vec4 texel = texture(tex0, tc); o = vec4(texel.rgb * (0.4 + 0.6 * facing), texel.a); }\n";
    GLuint vs = compile(GL_VERTEX_SHADER, vertex);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs)
        return 0;
    floor->program = glCreateProgram();
    glAttachShader(floor->program, vs);
    glAttachShader(floor->program, fs);
    glLinkProgram(floor->program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = GL_FALSE;
    glGetProgramiv(floor->program, GL_LINK_STATUS, &linked);
    if (!linked) {
        fprintf(stderr, "ground floor: the program did not link\n");
        return 0;
    }
    glUseProgram(floor->program);
    // A plane y = 0 from x -400 to 400 and z 0 to -800, seen from 60 up, looking 35 degrees down.
    const float plane[] = {-400, 0, 0, 0, 0, 400, 0, 0, 16, 0, 400, 0, -800, 16, 16,
                           -400, 0, 0, 0, 0, 400, 0, -800, 16, 16, -400, 0, -800, 0, 16};
    glGenVertexArrays(1, &floor->vertexArray);
    glBindVertexArray(floor->vertexArray);
    glGenBuffers(1, &floor->buffer);
    glBindBuffer(GL_ARRAY_BUFFER, floor->buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof plane, plane, GL_STATIC_DRAW);
    // Each vertex is five floats, 20 bytes: position at byte 0, texture coordinates at byte 12.
    // The coordinates reach 16 over 800 units, so the texture repeats every 50 units.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 20, (void*)0);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 20, (void*)12);
    glEnableVertexAttribArray(1);
    enum { side = 512 };
    unsigned char* image = malloc(side * side * 4);
    if (!image)
        return 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            unsigned char* texel = image + 4 * (y * side + x);
            // The casts keep the low eight bits, so the pattern wraps: at x 300, y 5 the red value
            // 297 is stored as 41.
            texel[0] = (unsigned char)(x ^ y);
            texel[1] = (unsigned char)(x * 3 + y);
            texel[2] = (unsigned char)(y * 5);
            // The shader passes this alpha on, and drawsWhatItShould rejects any pixel whose alpha
            // is not 255.
            texel[3] = 255;
        }
    glGenTextures(1, &floor->texture);
    glBindTexture(GL_TEXTURE_2D, floor->texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, image);
    free(image);
    // The minifying filter below reads the smaller levels, so they have to be made, and only once
    // level 0 is uploaded; without them the texture would be incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glUniform1i(glGetUniformLocation(floor->program, "tex0"), 0);
    // The plane's normal is (0, 1, 0), so facing is 0.8 everywhere and each texel is scaled by 0.4
    // + 0.6 x 0.8 = 0.88.
    glUniform4f(glGetUniformLocation(floor->program, "Light"), 0.3f, -0.8f, 0.5f, 0.0f);
    // Column-major projection x view (a 45 degree field of view, near 1, far 2000); the eye 60
    // above the plane, turned 35 degrees down so that the plane fills the whole view.
    const float pi = 3.14159265f;
    const float aspect = (float)floor->width / (float)floor->height;
    const float f = 1.0f / tanf(0.5f * 45.0f * pi / 180.0f);
    const float n = 1.0f, far = 2000.0f, pitch = 35.0f * pi / 180.0f, c = cosf(pitch), s = sinf(pitch);
    const float projection[16] = {f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, (far + n) / (n - far), -1, 0, 0,
                                  2 * far * n / (n - far), 0};
    // The middle of the view meets the plane 60 / tan 35 = 86 units ahead, the lower edge (57.5
    // degrees down) at 38 and the upper edge (12.5 degrees down) at 271, all within its 800. At
    // the upper edge the view reaches about 106 x aspect to each side, so a window wider than
    // about 3.7 to 1 would look past the plane's 400 and fail the check of the first frame.
    const float view[16] = {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, -60 * c, -60 * s, 1};
    float mvp[16] = {0};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k)
                mvp[column * 4 + row] += projection[k * 4 + row] * view[column * 4 + k];
    glUniformMatrix4fv(glGetUniformLocation(floor->program, "mvp"), 1, GL_FALSE, mvp);
    floor->panAt = glGetUniformLocation(floor->program, "pan");
    glEnable(GL_DEPTH_TEST);
    // GL holds an error until it is read, so this one call also reports a failure of the set-up
    // calls above.
    return glGetError() == GL_NO_ERROR;
}

// Draws into the back buffer without swapping, so that floorOpen can read the first frame before
// it is shown.
static void draw(struct Floor* floor)
{
    glViewport(0, 0, floor->width, floor->height);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (floor->program) {
        const float step = (float)floor->frames;
        // The pan follows the frame count, not the clock: with frames at 100 it is 0.3, 0.1.
        // Repeat wrapping lets it run past 1.
        glUniform2f(floor->panAt, step * 0.003f, step * 0.001f);
        glDrawArrays(GL_TRIANGLES, 0, 6);
    }
    ++floor->frames;
}

// The clear colour goes through floats and back to eight bits, so one step of rounding either way
// is accepted: 25 to 27 all match 26.
static int near(unsigned char value, unsigned char to)
{
    return abs((int)value - (int)to) <= 1;
}

// Whether the frame just drawn holds, at its corners and middle, a pixel the window really has
// (a read past the window's pixels leaves the bytes it was given as they were: their alpha, 0
// here, where any pixel read reads 255) and of the floor's picture: the clear colour on the clear
// floor, the plane on the ground floor (a plane outside the view would time a bare clear).
static int drawsWhatItShould(const struct Floor* floor)
{
    const int w = floor->width, h = floor->height;
    const int places[5][2] = {{0, 0}, {w - 1, 0}, {w / 2, h / 2}, {0, h - 1}, {w - 1, h - 1}};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (int i = 0; i < 5; ++i) {
        unsigned char pixel[4] = {0, 0, 0, 0};
        glReadPixels(places[i][0], places[i][1], 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        if (pixel[3] != 255) {
            fprintf(stderr, "floor: the window holds no pixel at %d, %d: it draws fewer than the %d x %d pixels "
                            "asked for\n", places[i][0], places[i][1], w, h);
            return 0;
        }
        const int cleared = near(pixel[0], clearColour[0]) && near(pixel[1], clearColour[1]) &&
            near(pixel[2], clearColour[2]);
        if (floor->program && cleared) {
            fprintf(stderr, "ground floor: the plane does not cover the view at %d, %d\n", places[i][0], places[i][1]);
            return 0;
        }
        if (!floor->program && !cleared) {
            fprintf(stderr, "floor: the clear did not reach %d, %d\n", places[i][0], places[i][1]);
            return 0;
        }
    }
    return 1;
}

// The order of the steps matters: attributes before the window, the context before any GL call,
// the size stored before makeGround and draw use it, and the first frame read before it is
// swapped. Once floor is allocated, each failure goes through floorClose, which also gives back
// the start of SDL's video.
struct Floor* floorOpen(enum FloorKind kind, int width, int height, int fullScreen)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "floor: %s\n", SDL_GetError());
        return NULL;
    }
    struct Floor* floor = calloc(1, sizeof *floor);
    if (!floor) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return NULL;
    }
    // One missing dimension replaces both: 800 x 0 opens at the first display's desktop size, not
    // 800 wide.
    if (width <= 0 || height <= 0) {
        SDL_DisplayMode screen;
        if (SDL_GetDesktopDisplayMode(0, &screen) != 0) {
            fprintf(stderr, "floor: %s\n", SDL_GetError());
            floorClose(floor);
            return NULL;
        }
        width = screen.w;
        height = screen.h;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    floor->window = SDL_CreateWindow("floor", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    floor->context = floor->window ? SDL_GL_CreateContext(floor->window) : NULL;
    if (!floor->context) {
        fprintf(stderr, "floor: %s\n", SDL_GetError());
        floorClose(floor);
        return NULL;
    }
    // Acts on the context just made current. Waiting for vertical sync would time the display's
    // refresh instead of the drawing.
    SDL_GL_SetSwapInterval(0);
    if (fullScreen)
        SDL_SetWindowFullscreen(floor->window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowWindow(floor->window);
    floor->width = width;
    floor->height = height;
    int drawableWidth = 0, drawableHeight = 0;
    SDL_GL_GetDrawableSize(floor->window, &drawableWidth, &drawableHeight);
    if (drawableWidth != width || drawableHeight != height) {
        fprintf(stderr, "floor: SDL reports %d x %d for a window asked at %d x %d\n", drawableWidth, drawableHeight,
                width, height);
        floorClose(floor);
        return NULL;
    }
    glClearColor(clearColour[0] / 255.0f, clearColour[1] / 255.0f, clearColour[2] / 255.0f, 1.0f);
    if (kind == FloorGround && !makeGround(floor)) {
        floorClose(floor);
        return NULL;
    }
    draw(floor);
    // This must come before the swap, after which the back buffer's content is undefined.
    if (!drawsWhatItShould(floor)) {
        floorClose(floor);
        return NULL;
    }
    SDL_GL_SwapWindow(floor->window);
    return floor;
}

void floorFrame(struct Floor* floor)
{
    draw(floor);
    SDL_GL_SwapWindow(floor->window);
}

int floorWidth(const struct Floor* floor)
{
    return floor->width;
}

int floorHeight(const struct Floor* floor)
{
    return floor->height;
}

// Takes null, or a floor from any stage of floorOpen. The GL objects go while their context
// exists, and the context before its window. The last call pairs with floorOpen's start of SDL's
// video, so a floor must be closed exactly once.
void floorClose(struct Floor* floor)
{
    if (!floor)
        return;
    if (floor->context) {
        if (floor->program)
            glDeleteProgram(floor->program);
        if (floor->texture)
            glDeleteTextures(1, &floor->texture);
        if (floor->buffer)
            glDeleteBuffers(1, &floor->buffer);
        if (floor->vertexArray)
            glDeleteVertexArrays(1, &floor->vertexArray);
        SDL_GL_DeleteContext(floor->context);
    }
    if (floor->window)
        SDL_DestroyWindow(floor->window);
    free(floor);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
