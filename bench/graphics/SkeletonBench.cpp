// Skeletal animation as a crowd of units uses it each frame: 100 skeletons of 40 bones, each
// advancing its animation, sampling it and writing its bones' skinning matrices. Reported as
// skeletons per second, one core; the target is at least 20,000.
#include "graphics/Animation.h"
#include "graphics/AnimationController.h"
#include "graphics/Bone.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace vx;

namespace {

constexpr int boneCount = 40;
constexpr int skeletonCount = 100;

Quaternion turn(float x, float y, float z, float angle)
{
    Quaternion q;
    q.setAxisAngle(Vector3(x, y, z).normalized(), angle);
    return q;
}

// A body and four limbs of ten bones each, like a walker's legs and arms.
std::shared_ptr<Bone> makeSkeleton()
{
    auto root = std::make_shared<Bone>();
    root->name = "bone0";
    int next = 1;
    for (int limb = 0; limb < 4; ++limb) {
        std::shared_ptr<Bone> parent = root;
        for (int i = 0; i < (limb == 0 ? 9 : 10); ++i) {
            auto bone = std::make_shared<Bone>();
            bone->id = next;
            bone->name = "bone";
            bone->name += std::to_string(next);
            bone->translation = {0.1f * static_cast<float>(limb), 0.5f, 0.0f};
            bone->rotation = turn(1, 0, static_cast<float>(limb), 0.1f);
            ++next;
            parent->children.push_back(bone);
            parent = bone;
        }
    }
    return root;
}

// A looping walk of 30 frames with every bone in each of its four keyframes.
std::shared_ptr<Animation> makeWalk()
{
    auto walk = std::make_shared<Animation>();
    walk->framecount = 30;
    walk->looping = true;
    for (int frame : {0, 8, 15, 23}) {
        KeyframeEntry entry;
        entry.frame = frame;
        for (int id = 0; id < boneCount; ++id) {
            KeyframeBone pose;
            pose.rotation = turn(1, 0.3f, 0, 0.05f * static_cast<float>(frame + id));
            pose.translation = {0.0f, 0.5f, 0.01f * static_cast<float>(frame)};
            entry.keyframe.setBone(id, pose);
        }
        walk->keyframes.push_back(std::move(entry));
    }
    return walk;
}

void SkeletonsSampledAndSkinned(benchmark::State& state)
{
    AnimationController source;
    source.setSkeleton({makeSkeleton()});
    source.computeInverseBinds();
    const auto walk = makeWalk();
    std::vector<std::unique_ptr<AnimationController>> crowd;
    for (int i = 0; i < skeletonCount; ++i) {
        crowd.emplace_back(static_cast<AnimationController*>(source.clone().release()));
        crowd.back()->play(walk);
        crowd.back()->update(0.01f * static_cast<float>(i));
    }
    Matrix43 model;
    model.setTranslation({5.0f, 0.0f, 2.0f});
    for (auto _ : state) {
        for (auto& controller : crowd) {
            controller->update(1.0f / 60.0f);
            controller->updateBoneMatrices(model);
        }
        benchmark::DoNotOptimize(crowd.front()->boneyard()->get(boneCount - 1));
    }
    state.SetItemsProcessed(state.iterations() * skeletonCount);
}
BENCHMARK(SkeletonsSampledAndSkinned)->Unit(benchmark::kMillisecond);

} // namespace
