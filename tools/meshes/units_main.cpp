// vxunits DEFINITIONS TEXTURES: writes the unit figures and their textures, on the headless device.
//
// <definitions>/meshes/units/<display>.bpf   each unit's visual (UnitModels)
// <definitions>/meshes/rocket.bpf            the rocket of projectile weapons, with its "exhaust" bone
// <definitions>/unitdisplays/<display>.bpf   each unit's game object: the visual, weapon display,
//                                             terrain follower, emitters and events
// <textures>/unitbody.png, unitdark.png, unithero.png, building.png, rocket.png
//
// Run it again after changing it:  build/<dir>/tools/vxunits data/definitions data/textures

#include "UnitModels.h"

#include "png/PngFile.h"
#include "graphics/Device.h"
#include "brask/io/DocumentText.h"
#include "platform/headless/HeadlessWindow.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A 32 x 32 texture of one colour with darker panel lines every 8 pixels. The panels' alpha is
// how much of their own colour they keep against the owner's colour of a painted figure (0: all
// the owner's); the lines keep theirs.
std::vector<uint32_t> panels(uint32_t rgb, bool lines, uint32_t alpha)
{
    constexpr int size = 32;
    std::vector<uint32_t> pixels(size * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool edge = lines && (x % 8 == 0 || y % 8 == 0);
            uint32_t c = (alpha << 24) | rgb;
            if (edge)
                c = 0xff000000u | ((rgb >> 1) & 0x7f7f7fu);
            pixels[static_cast<size_t>(y * size + x)] = c;
        }
    }
    return pixels;
}

bool writeText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: vxunits <definitions folder> <textures folder>\n");
        return 2;
    }
    const std::filesystem::path definitions = argv[1];
    const std::filesystem::path textures = argv[2];
    vx::platform::HeadlessWindow window;
    window.open("vxunits", vx::platform::Window::Style::Decorated, {0, 0, 64, 64});
    if (!vx::Device::instance()->createDirect3D() ||
        !vx::Device::instance()->chooseDeviceFormat(window, vx::platform::PixelFormat::X8R8G8B8, false)) {
        std::fprintf(stderr, "vxunits: no device\n");
        return 1;
    }
    std::error_code error;
    std::filesystem::create_directories(definitions / "meshes" / "units", error);
    std::filesystem::create_directories(definitions / "unitdisplays", error);
    std::filesystem::create_directories(textures, error);

    using vx::tools::UnitModels;
    for (const UnitModels::Figure& figure : UnitModels::figures()) {
        auto visual = UnitModels::build(figure);
        if (!visual) {
            std::fprintf(stderr, "vxunits: the figure %s could not be built\n", figure.display.c_str());
            return 1;
        }
        if (!writeText(definitions / "meshes" / "units" / (figure.display + ".bpf"), vx::DocumentText::write(*visual)) ||
            !writeText(definitions / "unitdisplays" / (figure.display + ".bpf"), UnitModels::displayDefinition(figure))) {
            std::fprintf(stderr, "vxunits: unable to write %s\n", figure.display.c_str());
            return 1;
        }
    }
    auto rocket = UnitModels::rocket();
    if (!rocket || !writeText(definitions / "meshes" / "rocket.bpf", vx::DocumentText::write(*rocket))) {
        std::fprintf(stderr, "vxunits: unable to write the rocket\n");
        return 1;
    }
    // A light body that takes the owner's colour whole, dark grey and sand for heroes and concrete
    // that take some of it, and a bright orange rocket that shows in flight.
    const struct {
        const char* name;
        uint32_t rgb;
        bool lines;
        uint32_t alpha;
    } pictures[] = {
        {"unitbody.png", 0xd0d0d0, true, 0x00},
        {"unitdark.png", 0x5a5c60, true, 0x90},
        {"unithero.png", 0xd8b870, true, 0x70},
        {"building.png", 0xa8a498, true, 0x70},
        {"rocket.png", 0xff8c10, false, 0xff},
    };
    for (const auto& picture : pictures) {
        if (!vx::writePng((textures / picture.name).string(), 32, 32,
                          panels(picture.rgb, picture.lines, picture.alpha))) {
            std::fprintf(stderr, "vxunits: unable to write %s\n", picture.name);
            return 1;
        }
    }
    return 0;
}
