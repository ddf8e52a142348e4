// Preloaded into the game by scripts/measure_panning: counts the frames the game presents and,
// at most four times a second, appends a line to the file named by VX_FRAME_LOG: monotonic
// seconds, frames so far, the presenting (main) thread's CPU seconds, the process's CPU seconds.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static long frames;
static double lastLine;

static double seconds(clockid_t clock)
{
    struct timespec now;
    clock_gettime(clock, &now);
    return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}

void SDL_GL_SwapWindow(void* window)
{
    static void (*swap)(void*);
    if (!swap)
        *(void**)&swap = dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    if (swap)
        swap(window);
    ++frames;
    const double wall = seconds(CLOCK_MONOTONIC);
    if (wall - lastLine < 0.25)
        return;
    lastLine = wall;
    const char* path = getenv("VX_FRAME_LOG");
    FILE* log = path ? fopen(path, "a") : NULL;
    if (!log)
        return;
    fprintf(log, "%.3f %ld %.6f %.6f\n", wall, frames, seconds(CLOCK_THREAD_CPUTIME_ID),
            seconds(CLOCK_PROCESS_CPUTIME_ID));
    fclose(log);
}
