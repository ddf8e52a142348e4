// vxmeshtextures FOLDER: draws the textures of the built-in meshes into FOLDER (data/textures):
//
//   fury.jpg         the "selected" quad's picture: an orange field, a dark red diamond in the
//                    middle, a yellow border
//   pursuithead.tga  the head of a movement arrow: a green arrowhead, tip on the right edge
//   pursuittail.tga  its tail: a darker green band along the middle
//   targethead.tga   the head of a target arrow: a red arrowhead
//   targettail.tga   its tail: a dark red band
//
// The arrow textures run along x from the head's base (left) to its tip (right edge: the arrow's
// u runs from 0 at the tip back to -1) and across y; outside the shapes they are transparent.
// Run it again after changing it:  build/<dir>/tools/vxmeshtextures data/textures

#include <stb_image_write.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Rgba {
    uint8_t r, g, b, a;
};

constexpr int arrowSize = 64;

std::vector<Rgba> arrowHead(Rgba colour)
{
    std::vector<Rgba> pixels(arrowSize * arrowSize, Rgba{0, 0, 0, 0});
    for (int y = 0; y < arrowSize; ++y) {
        for (int x = 0; x < arrowSize; ++x) {
            const float across = std::abs(static_cast<float>(y) + 0.5f - arrowSize / 2.0f);
            const float halfWidth = arrowSize / 2.0f * (arrowSize - static_cast<float>(x)) / arrowSize;
            if (across < halfWidth)
                pixels[static_cast<size_t>(y * arrowSize + x)] = colour;
        }
    }
    return pixels;
}

std::vector<Rgba> arrowTail(Rgba colour)
{
    std::vector<Rgba> pixels(arrowSize * arrowSize, Rgba{0, 0, 0, 0});
    for (int y = 20; y < 44; ++y)
        for (int x = 0; x < arrowSize; ++x)
            pixels[static_cast<size_t>(y * arrowSize + x)] = colour;
    return pixels;
}

std::vector<uint8_t> fury(int size)
{
    std::vector<uint8_t> pixels;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int border = size / 16;
            const bool edge = x < border || y < border || x >= size - border || y >= size - border;
            const bool diamond = std::abs(x - size / 2) + std::abs(y - size / 2) < size * 5 / 16;
            const Rgba c = edge ? Rgba{250, 220, 60, 255} : diamond ? Rgba{140, 20, 20, 255} : Rgba{235, 110, 25, 255};
            pixels.insert(pixels.end(), {c.r, c.g, c.b});
        }
    }
    return pixels;
}

bool writeTga(const std::string& path, const std::vector<Rgba>& pixels)
{
    return stbi_write_tga(path.c_str(), arrowSize, arrowSize, 4, pixels.data()) != 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vxmeshtextures FOLDER\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    constexpr int furySize = 128;
    const std::vector<uint8_t> picture = fury(furySize);
    // Uncompressed TGA: the same bytes on every run.
    stbi_write_tga_with_rle = 0;
    const bool ok = stbi_write_jpg((folder + "fury.jpg").c_str(), furySize, furySize, 3, picture.data(), 95) != 0 &&
                    writeTga(folder + "pursuithead.tga", arrowHead({80, 230, 80, 255})) &&
                    writeTga(folder + "pursuittail.tga", arrowTail({40, 150, 40, 255})) &&
                    writeTga(folder + "targethead.tga", arrowHead({240, 50, 40, 255})) &&
                    writeTga(folder + "targettail.tga", arrowTail({160, 30, 30, 255}));
    if (!ok) {
        std::fprintf(stderr, "vxmeshtextures: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
