// vxmarker DEFINITIONS_FOLDER
//
// Writes the artillery marker, the visual an artillery card shows on its target hex while the
// turn is edited, as <definitions>/meshes/artillerymarker.bpf: a flat hexagonal plate and a pin
// in one flat colour on a bone whose looping "Idle" animation turns it and lifts it a little, so
// the marker stands out from the terrain and the units. The checked-in file is made with
//
//   vxmarker data/definitions
#include "MeshShapes.h"

#include "brask/io/DocumentText.h"
#include "graphics/Animation.h"
#include "graphics/AnimationController.h"
#include "graphics/Bone.h"
#include "graphics/Device.h"
#include "graphics/Visual.h"
#include "graphics/materials/ColorDef.h"
#include "platform/headless/HeadlessWindow.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>

namespace {

// Orange red, far from the terrain's greens and browns and from the player colours' tints.
const vx::Vector4 markerColor{1.0f, 0.3f, 0.05f, 1.0f};

// The shape with its buffers, drawn in the marker's colour.
std::shared_ptr<vx::StaticMesh> colored(const std::shared_ptr<vx::StaticMesh>& shape, const std::string& name)
{
    if (!shape)
        return nullptr;
    auto mesh = std::make_shared<vx::StaticMesh>(shape->vertexBuffer(), shape->indexBuffer(), shape->dictionary(),
        std::vector<std::shared_ptr<vx::MaterialDefinition>>{std::make_shared<vx::ColorDef>(markerColor)});
    mesh->setName(name);
    return mesh->onRestored() ? mesh : nullptr;
}

// The marker bone lifted by `lift` and turned by `turn` radians about the vertical axis.
vx::Keyframe pose(float lift, float turn)
{
    vx::KeyframeBone bone;
    bone.translation = {0.0f, lift, 0.0f};
    bone.rotation.setAxisAngle({0.0f, 1.0f, 0.0f}, turn);
    vx::Keyframe frame;
    frame.setBone(0, bone);
    return frame;
}

std::shared_ptr<vx::Visual> makeMarker()
{
    // The plate covers most of a hex (10 units between centres); the pin rises above a unit.
    auto plate = colored(vx::tools::MeshShapes::hexPrism(3.5f, 0.5f, "notfound.bmp"), "plate");
    auto pin = colored(vx::tools::MeshShapes::hexPrism(0.8f, 7.0f, "notfound.bmp"), "pin");
    if (!plate || !pin)
        return nullptr;

    auto root = std::make_shared<vx::Bone>();
    root->id = 0;
    root->name = "marker";
    auto controller = std::make_shared<vx::AnimationController>();
    controller->setSkeleton({root});
    controller->computeInverseBinds();

    // Two seconds a round: up and a third of a turn, down and another third; the animation eases
    // back to its first pose over the last third.
    const float third = 2.0f * std::numbers::pi_v<float> / 3.0f;
    auto idle = std::make_shared<vx::Animation>();
    idle->looping = true;
    idle->framecount = 60;
    idle->keyframes.push_back({0, pose(0.0f, 0.0f)});
    idle->keyframes.push_back({20, pose(1.0f, third)});
    idle->keyframes.push_back({40, pose(0.0f, 2.0f * third)});

    auto visual = std::make_shared<vx::Visual>();
    visual->name = "artillerymarker";
    visual->setController(std::move(controller));
    if (!visual->attachDrawable(0, std::move(plate)) || !visual->attachDrawable(0, std::move(pin)))
        return nullptr;
    visual->addAnimation("Idle", std::move(idle));
    return visual;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vxmarker DEFINITIONS_FOLDER\n");
        return 2;
    }
    vx::platform::HeadlessWindow window;
    window.open("vxmarker", vx::platform::Window::Style::Decorated, {0, 0, 64, 64});
    if (!vx::Device::instance()->createDirect3D() ||
        !vx::Device::instance()->chooseDeviceFormat(window, vx::platform::PixelFormat::X8R8G8B8, false)) {
        std::fprintf(stderr, "vxmarker: no device\n");
        return 1;
    }
    const auto visual = makeMarker();
    if (!visual) {
        std::fprintf(stderr, "vxmarker: the marker could not be built\n");
        return 1;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "meshes";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::ofstream out(folder / "artillerymarker.bpf", std::ios::binary);
    out << vx::DocumentText::write(*visual);
    if (!out) {
        std::fprintf(stderr, "vxmarker: cannot write %s\n", (folder / "artillerymarker.bpf").c_str());
        return 1;
    }
    vx::Device::instance()->release();
    return 0;
}
