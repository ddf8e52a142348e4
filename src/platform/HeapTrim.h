#pragma once

namespace vx::platform {

// The C library's heap, held to what the program uses: what a load or a turn's playback freed
// goes back to the system instead of staying with the process.
class HeapTrim {
public:
    // Once at start, before the large allocations: every block of 256 KB or more gets a mapping
    // of its own, given back as soon as it is freed. Left alone, the library raises that size
    // to each such block freed, and the later ones stay in the heap for good. The free space at
    // the heap's top is kept up to 64 MB, not given back at each free: a frame's buffers would
    // otherwise go back and be faulted in again every frame.
    static void configure();
    // Gives the free pages inside the heap back to the system; for the moments after much was
    // freed (a map loaded, a turn played back), not for every frame.
    static void release();
};

} // namespace vx::platform
