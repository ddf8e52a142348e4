/*
 * Builds the tube in dependent steps: rings of weighted vertices, the triangles joining them, the
 * two-bone skeleton and the bending animation, all gathered in one Visual. Bone numbers tie the
 * parts together: 0 is the lower bone and 1 the upper in the vertices, the bone names, the
 * skeleton and the keyframes alike. The mesh comes first, and if its buffers cannot be made the
 * result is null.
 */
#include "SkinnedTube.h"

#include "SkinnedModels.h"
#include "graphics/Animation.h"
#include "graphics/AnimationController.h"
#include "graphics/Bone.h"
#include "graphics/materials/TextureDef.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vx::skinned {

namespace {

// A bone placed relative to its parent, with its other fields left at their defaults.
std::shared_ptr<Bone> bone(int id, const std::string& name, const Vector3& translation)
{
    auto b = std::make_shared<Bone>();
    b->id = id;
    b->name = name;
    b->translation = translation;
    return b;
}

// The pose of the upper bone turned by `angle` about +z.
Keyframe upperPose(float angle)
{
    // The pose repeats the bone's offset from its parent, so that only the rotation differs
    // between keyframes and the joint stays at boneLength.
    KeyframeBone pose;
    pose.translation = {0.0f, TubeModel::boneLength, 0.0f};
    pose.rotation.setAxisAngle({0.0f, 0.0f, 1.0f}, angle);
    Keyframe frame;
    frame.setBone(1, pose);
    return frame;
}

} // namespace

std::shared_ptr<Visual> makeSkinnedTube(const std::string& texture)
{
    using T = TubeModel;
    std::vector<SkinnedVertex> vertices;
    const float height = 2.0f * T::boneLength;
    for (int r = 0; r < T::rings; ++r) {
        // With 17 rings over a height of 4 the rings lie 0.25 apart. Ring 7 (y = 1.75) gets a
        // lower weight of 1, ring 8 (y = 2) gets 0.5 and ring 9 (y = 2.25) gets 0, so only the
        // ring at the joint is shared.
        const float y = height * static_cast<float>(r) / static_cast<float>(T::rings - 1);
        // 1 on the lower bone, 0 on the upper, linear through the joint.
        const float lower = std::clamp((T::boneLength + T::blendLength - y) / (2.0f * T::blendLength), 0.0f, 1.0f);
        // Runs to `sides` inclusive: the 13th vertex lies where the first does but has u = 1
        // instead of 0, so the texture does not run backwards across the last side.
        for (int s = 0; s <= T::sides; ++s) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / static_cast<float>(T::sides);
            const float nx = std::cos(a);
            const float nz = std::sin(a);
            // Zeroed first, which leaves the normal's y and the two spare bone weights at 0; the
            // two weights set below add up to 1.
            SkinnedVertex v{};
            v.position[0] = T::tubeRadius * nx;
            v.position[1] = y;
            v.position[2] = T::tubeRadius * nz;
            v.normal[0] = nx;
            v.normal[2] = nz;
            v.bones[0] = 0;
            v.bones[1] = 1;
            v.weights[0] = lower;
            v.weights[1] = 1.0f - lower;
            v.uv[0] = static_cast<float>(s) / static_cast<float>(T::sides);
            v.uv[1] = y / height;
            vertices.push_back(v);
        }
    }
    std::vector<uint16_t> indices;
    const int row = T::sides + 1;
    for (int r = 0; r + 1 < T::rings; ++r) {
        for (int s = 0; s < T::sides; ++s) {
            const auto a = static_cast<uint16_t>(r * row + s);
            const auto b = static_cast<uint16_t>(a + 1);
            const auto c = static_cast<uint16_t>(a + row);
            const auto d = static_cast<uint16_t>(c + 1);
            // Two triangles per side, wound alike: for both, the cross product of their first two
            // edges points out of the tube. The largest index is 220, far within 16 bits.
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    }
    auto mesh = makeSkinnedMesh(vertices, indices, {std::make_shared<TextureDef>(texture)}, {"lower", "upper"});
    if (!mesh)
        return nullptr;
    mesh->setName("tube");

    auto lower = bone(0, "lower", {});
    lower->children.push_back(bone(1, "upper", {0.0f, T::boneLength, 0.0f}));
    auto controller = std::make_shared<AnimationController>();
    controller->setSkeleton({lower});
    // Takes no bones of its own, so it has to come after setSkeleton, with the whole chain already
    // linked.
    controller->computeInverseBinds();

    auto bend = std::make_shared<Animation>();
    bend->looping = true;
    bend->framecount = T::frameCount;
    bend->keyframes.push_back({0, upperPose(0.0f)});
    // The last key is at frame 15 of 30; the way back to straight has no key of its own and relies
    // on `looping`.
    bend->keyframes.push_back({T::bendFrame, upperPose(std::numbers::pi_v<float> / 2.0f)});

    auto visual = std::make_shared<Visual>();
    visual->name = "skinnedtube";
    visual->setController(std::move(controller));
    visual->attachDrawable(0, std::move(mesh));
    visual->addAnimation("bend", std::move(bend));
    return visual;
}

} // namespace vx::skinned
