// Run by scripts/measure_panning beside the game: the ground floor (floor.h) full screen at the
// screen's size on the same display and cores, for as long as the game was measured.
//   ground_floor [seconds, default 10]
// Prints "ground floor: <fps> fps, <ms> ms of process CPU a frame, <width> x <height> pixels".
#include "floor.h"

#include <SDL.h>

#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double processSeconds(void)
{
    struct timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? atof(argv[1]) : 10.0;
    struct Floor* floor = floorOpen(FloorGround, 0, 0, 1);
    if (!floor)
        return 1;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 start = 0;
    double cpuStart = 0.0;
    long frames = 0;
    for (long pass = 0;; ++pass) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) {
                floorClose(floor);
                return 1;
            }
        floorFrame(floor);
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
    printf("ground floor: %.1f fps, %.2f ms of process CPU a frame, %d x %d pixels\n", frames / took,
           (processSeconds() - cpuStart) * 1e3 / frames, floorWidth(floor), floorHeight(floor));
    floorClose(floor);
    return 0;
}
