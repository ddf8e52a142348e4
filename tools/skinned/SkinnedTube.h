#pragma once

#include "graphics/Visual.h"

#include <memory>
#include <string>

namespace vx::skinned {

// The skinned test model: a tube of radius `tubeRadius` up the y axis from 0 to 2 x `boneLength`
// on a chain of two bones, "lower" (id 0, at the origin) and "upper" (id 1, at y = boneLength).
// Vertices below y = boneLength - blendLength follow the lower bone only, those above
// boneLength + blendLength the upper one only, and the weights blend between. The animation
// "bend" (one second, looping) turns the upper bone about +z from straight at its start to a
// quarter turn at its middle (frame 15) and back. The mesh is textured with `texture` through
// the lit "diffuse" material.
struct TubeModel {
    static constexpr float boneLength = 2.0f;
    static constexpr float tubeRadius = 0.5f;
    static constexpr float blendLength = 0.25f;
    static constexpr int sides = 12;
    static constexpr int rings = 17;
    static constexpr int bendFrame = 15;
    static constexpr int frameCount = 30;
};
std::shared_ptr<Visual> makeSkinnedTube(const std::string& texture = "skinnedtube.bmp");

} // namespace vx::skinned
