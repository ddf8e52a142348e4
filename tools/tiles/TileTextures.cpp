/*
 * Draws the tile pictures in code, as rows of 32-bit ARGB values. Each drawing method starts from
 * a fully transparent picture, picks a pixel's colour from distances, hexagon tests or hash noise,
 * and stores it through put, which overwrites rather than blends. Nothing is kept between calls
 * and the noise seeds are constants, so a picture comes out the same on each run.
 */
#include "TileTextures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vx::tools {

namespace {

constexpr float sqrt3 = 1.7320508f;

uint32_t argb(int a, int r, int g, int b)
{
    // Without the clamp a channel above 255 would spill into its neighbour's bits. For example,
    // argb(255, 255, 128, 0) gives 0xFFFF8000.
    auto clamp = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
    return clamp(a) << 24 | clamp(r) << 16 | clamp(g) << 8 | clamp(b);
}

TilePicture blank(int width, int height, uint32_t fill = 0)
{
    return {width, height, std::vector<uint32_t>(static_cast<size_t>(width * height), fill)};
}

void put(TilePicture& p, int x, int y, uint32_t colour)
{
    // Pixels outside the picture are dropped, so a shape may run over the border.
    if (x >= 0 && y >= 0 && x < p.width && y < p.height)
        p.pixels[static_cast<size_t>(y * p.width + x)] = colour;
}

// A small deterministic hash noise in [0, 1), the same on every run.
float noise(int x, int y, int seed)
{
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Only the low 16 bits count, so the largest result is 65535 / 65536, just under 1.
    return static_cast<float>(h & 0xffff) / 65536.0f;
}

float distanceToSegment(float px, float py, float ax, float ay, float bx, float by)
{
    const float dx = bx - ax;
    const float dy = by - ay;
    const float lengthSquared = dx * dx + dy * dy;
    // t is the place of the point's projection along the segment, clamped to its ends; a segment
    // of no length counts as its first point. From (13, 4) to the segment (0, 0)-(10, 0), t is
    // 1.3, clamped to 1, and the distance is 5.
    float t = lengthSquared > 0.0f ? ((px - ax) * dx + (py - ay) * dy) / lengthSquared : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = px - (ax + t * dx);
    const float ey = py - (ay + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

// Inside a hexagon with corners up and down (pointy-topped), of the given apothem.
bool insideHex(float dx, float dy, float apothem)
{
    // Symmetry folds the point into one quadrant, where two sides remain to test: the upright one
    // and the slanted one, whose normal is (1/2, sqrt3/2).
    const float ax = std::abs(dx);
    const float ay = std::abs(dy);
    return ax <= apothem && ax * 0.5f + ay * sqrt3 / 2.0f <= apothem;
}

} // namespace

TilePicture TileTextures::tile(const std::string& name)
{
    constexpr int size = 128;
    TilePicture p = blank(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Blocks of 4 by 4 pixels give coarse patches and the second term adds fine grain. The
            // weights sum to 1, so shade runs from 0 to 29.
            const float n = noise(x / 4, y / 4, 1) * 0.6f + noise(x, y, 2) * 0.4f;
            const float cx = static_cast<float>(x) - size / 2.0f + 0.5f;
            const float cy = static_cast<float>(y) - size / 2.0f + 0.5f;
            const float r = std::sqrt(cx * cx + cy * cy);
            const int shade = static_cast<int>(n * 30.0f);
            uint32_t c = 0;
            if (name == "forest") {
                // A 10-pixel cell shares one noise value, so it holds a whole round crown or none.
                const bool crown = noise(x / 10, y / 10, 3) > 0.45f &&
                                   std::hypot(static_cast<float>(x % 10) - 4.5f, static_cast<float>(y % 10) - 4.5f) < 4.0f;
                c = crown ? argb(255, 20 + shade, 80 + shade, 20) : argb(255, 45 + shade, 90 + shade, 35);
            } else if (name == "road") {
                const bool onRoad = std::abs(cy) < 14.0f;
                c = onRoad ? argb(255, 150 + shade, 120 + shade, 80 + shade) : argb(255, 70 + shade, 115 + shade, 45);
            } else if (name == "crater") {
                c = r < 30.0f   ? argb(255, 55 + shade, 40 + shade, 30)
                    : r < 38.0f ? argb(255, 120 + shade, 95 + shade, 65)
                                : argb(255, 95 + shade, 80 + shade, 55);
            } else if (name == "water") {
                // The inner sine shifts the phase by up to 2 radians from row to row, which bends
                // the wave lines.
                const float wave = std::sin(static_cast<float>(x) * 0.3f + std::sin(static_cast<float>(y) * 0.2f) * 2.0f);
                c = argb(255, 30, 80 + static_cast<int>(wave * 12.0f) + shade / 2, 160 + shade);
            } else if (name == "rocks") {
                const bool stone = noise(x / 12, y / 12, 4) > 0.5f;
                c = stone ? argb(255, 140 + shade, 135 + shade, 130 + shade) : argb(255, 100 + shade, 98 + shade, 95 + shade);
            } else { // grass
                // Any name not matched above also ends up here.
                c = argb(255, 70 + shade, 115 + shade, 45);
            }
            put(p, x, y, c);
        }
    }
    return p;
}

TilePicture TileTextures::shadow()
{
    constexpr int size = 64;
    TilePicture p = blank(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // r is 1 at the middle of each side and larger in the corners, where the fade below
            // would turn negative without its max. Alpha holds 0.75 up to r = 0.6 and reaches 0 at
            // 0.95.
            const float r = std::hypot(static_cast<float>(x) + 0.5f - size / 2.0f, static_cast<float>(y) + 0.5f - size / 2.0f) /
                            (size / 2.0f);
            // Dark in the middle, fading out towards the rim.
            const float alpha = r < 0.6f ? 0.75f : std::max(0.0f, 0.75f * (0.95f - r) / 0.35f);
            put(p, x, y, argb(static_cast<int>(alpha * 255.0f), 0, 0, 0));
        }
    }
    return p;
}

TilePicture TileTextures::selected()
{
    constexpr int size = 128;
    TilePicture p = blank(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - size / 2.0f;
            const float dy = static_cast<float>(y) + 0.5f - size / 2.0f;
            const float r = std::hypot(dx, dy) / (size / 2.0f);
            // Three gaps show the ring turning.
            const float angle = std::atan2(dy, dx) + std::numbers::pi_v<float>;
            // Adding pi made the angle non-negative, so fmod repeats evenly: a gap of 0.25
            // radians, about 14 degrees, every 120 degrees.
            const bool gap = std::fmod(angle, 2.0f * std::numbers::pi_v<float> / 3.0f) < 0.25f;
            if (r > 0.62f && r < 0.92f && !gap)
                put(p, x, y, argb(255, 255, 240, 90));
        }
    }
    return p;
}

TilePicture TileTextures::placementHex()
{
    constexpr int size = 128;
    TilePicture p = blank(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - size / 2.0f;
            const float dy = static_cast<float>(y) + 0.5f - size / 2.0f;
            if (!insideHex(dx, dy, 58.0f))
                continue;
            // Inside the 58 hexagon but outside the 50 one leaves an opaque rim 8 pixels wide; the
            // interior is translucent.
            const bool rim = !insideHex(dx, dy, 50.0f);
            put(p, x, y, rim ? argb(255, 80, 220, 255) : argb(90, 80, 220, 255));
        }
    }
    return p;
}

TilePicture TileTextures::arrows()
{
    TilePicture p = blank(arrowsSize, arrowsSize);
    constexpr float edge = 47.0f;      // cell centre to the middle of a hex side
    constexpr float halfWidth = 12.0f; // of the band
    // The start's direction in the cell: towards the upper right, 60 degrees above the x axis.
    const float tx = 0.5f;
    const float ty = -sqrt3 / 2.0f;
    for (const ArrowCell& cell : arrowCells) {
        const auto cx = static_cast<float>(cell.x);
        const auto cy = static_cast<float>(cell.y);
        // Each exitTurn step is 60 degrees: 0 goes straight on to the upper right, 1 leaves to the
        // right.
        const float turn = static_cast<float>(cell.exitTurn) * std::numbers::pi_v<float> / 3.0f;
        // Clockwise on the picture (rows run down).
        const float ox = tx * std::cos(turn) - ty * std::sin(turn);
        const float oy = tx * std::sin(turn) + ty * std::cos(turn);
        for (int y = cell.y - 47; y <= cell.y + 47; ++y) {
            for (int x = cell.x - 47; x <= cell.x + 47; ++x) {
                const float px = static_cast<float>(x) + 0.5f;
                const float py = static_cast<float>(y) + 0.5f;
                if (!insideHex(px - cx, py - cy, 46.0f))
                    continue;
                // The bands meet at the centre, where their rounded ends make a smooth bend. Their
                // outer ends lie at 47, beyond the hexagon's 46, so the hexagon test cuts them
                // flush with the side.
                bool on = false;
                if (cell.enters)
                    on = distanceToSegment(px, py, cx - tx * edge, cy - ty * edge, cx, cy) < halfWidth;
                if (cell.exits)
                    on = on || distanceToSegment(px, py, cx, cy, cx + ox * edge, cy + oy * edge) < halfWidth;
                else // the end: a round stop in the middle
                    on = on || std::hypot(px - cx, py - cy) < 20.0f;
                if (on)
                    put(p, x, y, arrowColour);
            }
        }
    }
    return p;
}

TilePicture TileTextures::ui()
{
    constexpr int size = 1024;
    TilePicture p = blank(size, size);
    // Thirteen 64-pixel cells in one row; the last starts at x = 771 and ends at 834, well inside
    // the picture.
    for (int index = 0; index <= 12; ++index) {
        const int left = index * 64 + 3;
        const int top = 958;
        // One hue per icon around the colour wheel.
        const float hue = static_cast<float>(index) / 13.0f * 6.0f;
        // A channel is full within 1 of hue 0 (or 6), zero between 2 and 4, and linear in between;
        // the offsets shift that curve for green and blue. Index 0 gives pure red, and index 1, at
        // hue 0.46, gives (255, 117, 0).
        auto channel = [&](float offset) {
            const float h = std::fmod(hue + offset, 6.0f);
            return static_cast<int>(255.0f * std::clamp(std::abs(h - 3.0f) - 1.0f, 0.0f, 1.0f));
        };
        const uint32_t fill = argb(255, channel(0.0f), channel(4.0f), channel(2.0f));
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const float r = std::hypot(static_cast<float>(x) + 0.5f - 32.0f, static_cast<float>(y) + 0.5f - 32.0f);
                // Small enough that a hex around an icon shows none of its neighbours.
                if (r < 13.0f)
                    put(p, left + x, top + y, fill);
                else if (r < 17.0f)
                    put(p, left + x, top + y, argb(255, 255, 255, 255));
            }
        }
    }
    return p;
}

} // namespace vx::tools
