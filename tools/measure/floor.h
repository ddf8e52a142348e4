// The floor programs' window: what a frame costs at the least on the driver the game runs on,
// measured beside it. One source for both: scripts/measure_panning's ground_floor program and the
// client benchmarks (bench/app/FloorWindow.h).
//
// An SDL2 window with an OpenGL 3.3 core context made as a plain program makes one (double
// buffer, depth 24, stencil 8), swap interval 0. The clear floor clears each frame. The ground
// floor also draws one ground plane in perspective filling the window, textured (512 x 512 RGBA,
// mipmapped, trilinear, repeat) and lit as the lit meshes are (texel x (0.4 + 0.6 x facing)),
// depth tested, its texture coordinates panning every frame: the least a frame showing a moving
// textured ground costs.
//
// The window is made at the size it is to draw, never resized into it: without a window manager,
// a full-screen switch leaves an X window at the size it was made with while SDL reports the
// screen's, and a floor timed on the smaller window draws fewer pixels than the game. The floor
// reads its first frame back at its corners and refuses to time a window that does not hold every
// pixel it was asked for, or, on the ground floor, a view the plane does not cover.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

enum FloorKind { FloorClear, FloorGround };

struct Floor;

// Starts SDL's video (counted: the caller's own start stays) and opens the floor's window on its
// driver at width x height, or the screen's size where either is 0, switched to full screen when
// fullScreen is set. Null, the reason on stderr, when the window, the context, the ground or the
// check of its first frame fails.
struct Floor* floorOpen(enum FloorKind kind, int width, int height, int fullScreen);
// One frame drawn and swapped.
void floorFrame(struct Floor* floor);
// The pixels each frame draws, as read back from the window.
int floorWidth(const struct Floor* floor);
int floorHeight(const struct Floor* floor);
// The window and context gone, SDL's video stopped once.
void floorClose(struct Floor* floor);

#ifdef __cplusplus
}
#endif
