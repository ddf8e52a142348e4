// vxmesh SHAPE OUTPUT.msh [--texture NAME] [--size S] [--cells N] [--height H] [--quadtree]
//
// Writes a mesh file of a simple shape (box, plane or hexprism) through the engine's own mesh
// writer, on the headless device. The files in data/meshes are made with it:
//
//   vxmesh box data/meshes/box.msh --texture fury.jpg
//   vxmesh plane data/meshes/plane.msh --texture fury.jpg --size 10 --cells 4 --quadtree
//   vxmesh hexprism data/meshes/hexprism.msh --texture fury.jpg
#include "MeshShapes.h"

#include "brask/io/DocumentText.h"
#include "graphics/Device.h"
#include "platform/headless/HeadlessWindow.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: vxmesh box|plane|hexprism OUTPUT.msh [--texture NAME] [--size S] [--cells N] "
                         "[--height H] [--quadtree]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return usage();
    const std::string shapeName = argv[1];
    const std::string output = argv[2];
    std::string texture = "fury.jpg";
    float size = 1.0f;
    float height = 1.0f;
    int cells = 1;
    bool quadtree = false;
    for (int i = 3; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--quadtree")
            quadtree = true;
        else if (option == "--texture" && hasValue)
            texture = argv[++i];
        else if (option == "--size" && hasValue)
            size = std::strtof(argv[++i], nullptr);
        else if (option == "--height" && hasValue)
            height = std::strtof(argv[++i], nullptr);
        else if (option == "--cells" && hasValue)
            cells = std::atoi(argv[++i]);
        else
            return usage();
    }

    vx::platform::HeadlessWindow window;
    window.open("vxmesh", vx::platform::Window::Style::Decorated, {0, 0, 64, 64});
    if (!vx::Device::instance()->createDirect3D() ||
        !vx::Device::instance()->chooseDeviceFormat(window, vx::platform::PixelFormat::X8R8G8B8, false)) {
        std::fprintf(stderr, "vxmesh: no device\n");
        return 1;
    }
    std::shared_ptr<vx::StaticMesh> mesh;
    if (shapeName == "box")
        mesh = vx::tools::MeshShapes::box(size, texture);
    else if (shapeName == "plane")
        mesh = vx::tools::MeshShapes::plane(size, cells, texture);
    else if (shapeName == "hexprism")
        mesh = vx::tools::MeshShapes::hexPrism(size, height, texture);
    else
        return usage();
    if (!mesh) {
        std::fprintf(stderr, "vxmesh: the %s could not be built\n", shapeName.c_str());
        return 1;
    }
    mesh->createQuadtree = quadtree;
    mesh->setName(shapeName);
    std::ofstream out(output, std::ios::binary);
    out << vx::DocumentText::write(*mesh);
    if (!out) {
        std::fprintf(stderr, "vxmesh: cannot write %s\n", output.c_str());
        return 1;
    }
    vx::Device::instance()->release();
    return 0;
}
