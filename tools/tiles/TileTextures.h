#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vx::tools {

// A picture of 0xAARRGGBB pixels, rows from the top.
struct TilePicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// The terrain's pictures, drawn in code: the tile faces, and the textures projected onto the
// tiles (shadow, selection ring, placement marker, path arrows, path end icons).
class TileTextures {
public:
    // Path arrows: 512 × 512, one arrow per 94 pixel cell, addressed by the cell centres.
    static constexpr int arrowsSize = 512;
    static constexpr uint32_t arrowColour = 0xfff0d020;
    // The centres (x, y) of the cells, in the order start, end, straight on, then by the turn.
    struct ArrowCell {
        int x;
        int y;
        // Whether the path comes in from the far side (all but the start) and goes out again
        // (all but the end).
        bool enters;
        bool exits;
        // The side it leaves by, in 60 degree steps clockwise from the start's direction.
        int exitTurn;
    };
    static constexpr ArrowCell arrowCells[8] = {
        {53, 59, false, true, 0},  {155, 59, true, false, 0}, {258, 59, true, true, 0},  {361, 59, true, true, 1},
        {104, 148, true, true, 2}, {413, 148, true, true, 3}, {207, 148, true, true, -2}, {310, 148, true, true, -1}};

    static TilePicture tile(const std::string& name);
    static TilePicture shadow();
    static TilePicture selected();
    static TilePicture placementHex();
    static TilePicture arrows();
    // Path end icons 0 to 12 at (index × 64 + 3, 958) of 1024 × 1024.
    static TilePicture ui();
};

} // namespace vx::tools
