// Writes the temperate tile set and the terrain's projected textures:
//
//   vxtiles <definitions folder> <textures folder>
//
// <definitions>/meshes/tiles/temperate.bpf   the tile-set visual (a bone and a slab per tile)
// <textures>/tile_<name>.png                 each tile's face
// <textures>/shadow.tga, selected.tga        the unit shadow and the selection ring
// <textures>/placementhex.png                the marker of a hex where a unit may be placed
// <textures>/arrows.png                      the path arrows (512 × 512, cells 94 pixels wide)
// <textures>/ui.tga                          the path end icons 0 to 12 (1024 × 1024)
//
// Run it again after changing it:  build/<dir>/tools/vxtiles data/definitions data/textures

#include "TileSetModel.h"
#include "TileTextures.h"

#include "png/PngFile.h"
#include "graphics/Device.h"
#include "brask/io/DocumentText.h"
#include "platform/headless/HeadlessWindow.h"

#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

bool writeTga(const std::filesystem::path& path, const vx::tools::TilePicture& picture)
{
    const std::vector<uint8_t> bytes = vx::rgbaBytes(picture.pixels);
    return stbi_write_tga(path.string().c_str(), picture.width, picture.height, 4, bytes.data()) != 0;
}

bool writePng(const std::filesystem::path& path, const vx::tools::TilePicture& picture)
{
    return vx::writePng(path.string(), picture.width, picture.height, picture.pixels);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: vxtiles <definitions folder> <textures folder>\n");
        return 2;
    }
    const std::filesystem::path definitions = argv[1];
    const std::filesystem::path textures = argv[2];
    // The meshes' buffers come from the headless backend's device: nothing is shown.
    vx::platform::HeadlessWindow window;
    window.open("vxtiles", vx::platform::Window::Style::Decorated, {0, 0, 64, 64});
    if (!vx::Device::instance()->createDirect3D() ||
        !vx::Device::instance()->chooseDeviceFormat(window, vx::platform::PixelFormat::X8R8G8B8, false)) {
        std::fprintf(stderr, "vxtiles: no device\n");
        return 1;
    }
    auto visual = vx::tools::TileSetModel::build();
    if (!visual) {
        std::fprintf(stderr, "vxtiles: the tile set could not be built\n");
        return 1;
    }
    std::error_code error;
    std::filesystem::create_directories(definitions / "meshes" / "tiles", error);
    std::filesystem::create_directories(textures, error);
    std::ofstream model(definitions / "meshes" / "tiles" / "temperate.bpf", std::ios::binary);
    model << vx::DocumentText::write(*visual);
    bool ok = static_cast<bool>(model);
    // Run-length encoded: ui.tga is mostly empty.
    stbi_write_tga_with_rle = 1;
    using vx::tools::TileTextures;
    for (const char* tile : vx::tools::TileSetModel::tiles)
        ok = ok && writePng(textures / vx::tools::TileSetModel::textureOf(tile), TileTextures::tile(tile));
    ok = ok && writeTga(textures / "shadow.tga", TileTextures::shadow()) &&
         writeTga(textures / "selected.tga", TileTextures::selected()) &&
         writePng(textures / "placementhex.png", TileTextures::placementHex()) &&
         writePng(textures / "arrows.png", TileTextures::arrows()) && writeTga(textures / "ui.tga", TileTextures::ui());
    vx::Device::instance()->release();
    if (!ok) {
        std::fprintf(stderr, "vxtiles: cannot write the files\n");
        return 1;
    }
    return 0;
}
