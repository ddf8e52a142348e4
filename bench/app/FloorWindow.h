#pragma once

// The floor programs' window, for the client benchmarks to measure the client beside: the floor of
// tools/measure/floor.h (the same that scripts/measure_panning runs beside the game), made on the
// run's video driver at the client's window size.
#include "bench/app/OutpostClient.h"
#include "tools/measure/floor.h"

#include <epoxy/gl.h>

#include <cstdlib>

namespace vx::bench {

// What a floor draws each frame: a clear alone, or a clear and one lit, textured ground plane.
enum class FloorKind { clear, ground };

// The floor's window at the client's size (frameWidth x frameHeight), not ready when the window,
// its context or the check of its first frame failed (the reason on stderr).
class FloorWindow {
public:
    explicit FloorWindow(FloorKind kind = FloorKind::clear)
    {
        setenv("SDL_VIDEODRIVER", vx::bench::videoDriver(), 1);
        keepDisplayOpen();
        floor_ = floorOpen(kind == FloorKind::clear ? FloorClear : FloorGround, frameWidth, frameHeight, 0);
    }
    ~FloorWindow() { floorClose(floor_); }
    FloorWindow(const FloorWindow&) = delete;
    FloorWindow& operator=(const FloorWindow&) = delete;

    bool ready() const { return floor_ != nullptr; }
    // One frame, waited for: the offscreen driver's swap shows nothing, and a frame nobody waits
    // for would never be drawn.
    void frame()
    {
        floorFrame(floor_);
        glFinish();
    }

private:
    Floor* floor_ = nullptr;
};

} // namespace vx::bench
