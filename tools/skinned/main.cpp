// Writes the skinned test model (a tube bending on a two-bone chain) as a visual definition and
// its texture, for the skinning tests and as the pattern of the world's animated models.
//
// skinnedtool <definitions folder> <textures folder>: <definitions>/meshes/skinnedtube.bpf and
// <textures>/skinnedtube.bmp.

#include "SkinnedTube.h"

#include "brask/io/DocumentText.h"
#include "graphics/Device.h"
#include "platform/Platform.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A 64 x 64 bottom-up 24-bit BMP of bands: the tube shows which way it turns.
std::vector<uint8_t> bandTexture()
{
    constexpr int size = 64;
    std::vector<uint8_t> file(54 + size * size * 3);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<uint32_t>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, size);
    put32(22, size);
    file[26] = 1;
    file[28] = 24;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            uint8_t* p = &file[54 + static_cast<size_t>((y * size + x) * 3)];
            const bool band = (y / 8) % 2 == 0;
            p[0] = band ? 0x30 : 0xf0; // blue
            p[1] = band ? 0xc0 : 0xf0; // green
            p[2] = band ? 0xf0 : 0xf0; // red
        }
    }
    return file;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: skinnedtool <definitions folder> <textures folder>\n");
        return 2;
    }
    const std::filesystem::path definitions = argv[1];
    const std::filesystem::path textures = argv[2];
    // The buffers are made by the headless backend's device: nothing is shown.
    auto& window = vx::platform::Platform::instance().window();
    window.open("skinnedtool", vx::platform::Window::Style::Decorated, {0, 0, 64, 64});
    if (!vx::Device::instance()->createDirect3D() ||
        !vx::Device::instance()->chooseDeviceFormat(window, vx::platform::PixelFormat::X8R8G8B8, false)) {
        std::fprintf(stderr, "skinnedtool: no graphics device\n");
        return 1;
    }
    auto visual = vx::skinned::makeSkinnedTube();
    if (!visual) {
        std::fprintf(stderr, "skinnedtool: unable to build the model\n");
        return 1;
    }
    std::error_code error;
    std::filesystem::create_directories(definitions / "meshes", error);
    std::filesystem::create_directories(textures, error);
    std::ofstream model(definitions / "meshes" / "skinnedtube.bpf", std::ios::binary);
    model << vx::DocumentText::write(*visual);
    const auto texture = bandTexture();
    std::ofstream image(textures / "skinnedtube.bmp", std::ios::binary);
    image.write(reinterpret_cast<const char*>(texture.data()), static_cast<std::streamsize>(texture.size()));
    if (!model || !image) {
        std::fprintf(stderr, "skinnedtool: unable to write the model\n");
        return 1;
    }
    return 0;
}
