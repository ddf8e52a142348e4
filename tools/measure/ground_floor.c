// Run by scripts/measure_panning beside the game: the least a frame showing a moving textured
// ground costs on the same display and cores. An SDL2 + OpenGL 3.3 core window like the game's,
// full screen, swap interval 0; each frame clears and draws one ground plane in perspective that
// fills the screen, textured (512 x 512 RGBA, mipmapped, trilinear, repeat) and lit as the lit
// meshes are (texel x (0.4 + 0.6 x facing)), depth tested, its texture coordinates panning.
// Refuses to time a view the plane does not cover (a bare clear would be timed).
//   ground_floor [seconds, default 10]
// Prints "ground floor: <fps> fps, <ms> ms of process CPU a frame".
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static GLuint shader(GLenum kind, const char* source)
{
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, NULL);
    glCompileShader(s);
    GLint ok = GL_FALSE;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, NULL, log);
        fprintf(stderr, "ground_floor: %s\n", log);
        exit(1);
    }
    return s;
}

static double processSeconds(void)
{
    struct timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? atof(argv[1]) : 10.0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "ground_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow("ground floor", 0, 0, 1044, 808, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window || !SDL_GL_CreateContext(window)) {
        fprintf(stderr, "ground_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowWindow(window);
    const char* vs = "#version 330 core\nlayout(location=0) in vec3 p; layout(location=1) in vec2 t;\n"
                     "uniform mat4 mvp; uniform vec2 pan; out vec2 tc;\n"
                     "void main(){ tc = t + pan; gl_Position = mvp * vec4(p, 1.0); }\n";
    const char* fs = "#version 330 core\nin vec2 tc; uniform sampler2D tex0; uniform vec4 Light; out vec4 o;\n"
                     "void main(){ float facing = max(dot(normalize(vec3(0, 1, 0)), -Light.xyz), 0.0);\n"
                     " vec4 texel = texture(tex0, tc); o = vec4(texel.rgb * (0.4 + 0.6 * facing), texel.a); }\n";
    GLuint program = glCreateProgram();
    glAttachShader(program, shader(GL_VERTEX_SHADER, vs));
    glAttachShader(program, shader(GL_FRAGMENT_SHADER, fs));
    glLinkProgram(program);
    glUseProgram(program);
    // A plane y = 0 from x -400 to 400 and z 0 to -800.
    const float plane[] = {-400, 0, 0, 0, 0, 400, 0, 0, 16, 0, 400, 0, -800, 16, 16,
                           -400, 0, 0, 0, 0, 400, 0, -800, 16, 16, -400, 0, -800, 0, 16};
    GLuint vertexArray, buffer;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof plane, plane, GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 20, (void*)0);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 20, (void*)12);
    glEnableVertexAttribArray(1);
    unsigned char* image = malloc(512 * 512 * 4);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            unsigned char* texel = image + 4 * (y * 512 + x);
            texel[0] = (unsigned char)(x ^ y);
            texel[1] = (unsigned char)(x * 3 + y);
            texel[2] = (unsigned char)(y * 5);
            texel[3] = 255;
        }
    GLuint texture;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 512, 512, 0, GL_RGBA, GL_UNSIGNED_BYTE, image);
    free(image);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glUniform1i(glGetUniformLocation(program, "tex0"), 0);
    glUniform4f(glGetUniformLocation(program, "Light"), 0.3f, -0.8f, 0.5f, 0.0f);
    int width, height;
    SDL_GL_GetDrawableSize(window, &width, &height);
    // Column-major projection x view: a 45 degree field of view, the eye 60 above the plane turned
    // 35 degrees down, so that the plane fills the whole view.
    const float aspect = (float)width / (float)height, f = 1.0f / tanf(0.5f * 45.0f * 3.14159265f / 180.0f);
    const float n = 1.0f, far = 2000.0f, pitch = 35.0f * 3.14159265f / 180.0f, c = cosf(pitch), s = sinf(pitch);
    const float P[16] = {f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, (far + n) / (n - far), -1, 0, 0, 2 * far * n / (n - far), 0};
    const float V[16] = {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, -60 * c, -60 * s, 1};
    float M[16] = {0};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k)
                M[column * 4 + row] += P[k * 4 + row] * V[column * 4 + k];
    glUniformMatrix4fv(glGetUniformLocation(program, "mvp"), 1, GL_FALSE, M);
    const GLint panAt = glGetUniformLocation(program, "pan");
    glEnable(GL_DEPTH_TEST);
    glClearColor(0.0f, 0.1f, 0.4f, 1.0f);
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 start = 0;
    double cpuStart = 0.0;
    long frames = 0;
    for (long pass = 0;; ++pass) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT)
                return 1;
        glViewport(0, 0, width, height);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glUniform2f(panAt, pass * 0.003f, pass * 0.001f);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        if (pass == 0) {
            // The corners and the middle show the plane, not the clear colour.
            const int places[5][2] = {{1, 1}, {width - 2, 1}, {width / 2, height / 2}, {1, height - 2},
                                      {width - 2, height - 2}};
            for (int i = 0; i < 5; ++i) {
                unsigned char pixel[4];
                glReadPixels(places[i][0], places[i][1], 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
                if (pixel[0] <= 1 && abs(pixel[1] - 26) <= 1 && abs(pixel[2] - 102) <= 1) {
                    fprintf(stderr, "ground_floor: the plane does not cover the view at %d, %d\n", places[i][0],
                            places[i][1]);
                    return 1;
                }
            }
        }
        SDL_GL_SwapWindow(window);
        // The first frames pay for the driver's set-up.
        if (pass == 10) {
            start = SDL_GetPerformanceCounter();
            cpuStart = processSeconds();
        } else if (pass > 10) {
            ++frames;
            if ((double)(SDL_GetPerformanceCounter() - start) / frequency >= seconds)
                break;
        }
    }
    const double took = (double)(SDL_GetPerformanceCounter() - start) / frequency;
    printf("ground floor: %.1f fps, %.2f ms of process CPU a frame\n", frames / took,
           (processSeconds() - cpuStart) * 1e3 / frames);
    return 0;
}
