// Skinning on the processor as a crowd of animated units needs it each frame: 50 meshes of 2,000
// vertices, each vertex on four of 30 bones. Reported as vertices per second, one core; the
// target is at least 10 million (release build).
#include "CountingDevice.h"
#include "SkinnedModels.h"
#include "graphics/Boneyard.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace vx;

namespace {

// Times the update of a set of synthetic skinned meshes that all read one shared Boneyard. The
// counting device is made first, then the meshes with their device vertices, then the bone
// matrices; the timed loop holds nothing but the mesh updates. A mesh that cannot be built ends
// the run with an error instead of a flattering rate.
constexpr int meshCount = 50;
constexpr int vertexCount = 2000;
constexpr int boneCount = 30;

std::shared_ptr<SkinnedMesh> makeMesh(int seed)
{
    std::vector<skinned::SkinnedVertex> vertices(vertexCount);
    for (int i = 0; i < vertexCount; ++i) {
        skinned::SkinnedVertex& v = vertices[static_cast<size_t>(i)];
        const float a = static_cast<float>(i + seed) * 0.37f;
        v.position[0] = std::cos(a);
        v.position[1] = static_cast<float>(i) * 0.001f;
        v.position[2] = std::sin(a);
        v.normal[0] = std::cos(a);
        v.normal[2] = std::sin(a);
        // The offsets 0, 5, 10 and 15 stay distinct modulo 30, so no vertex names a bone twice:
        // vertex 1 of seed 0 takes bones 7, 12, 17 and 22.
        for (int k = 0; k < 4; ++k)
            v.bones[k] = static_cast<uint8_t>((i * 7 + k * 5 + seed) % boneCount);
        // The four weights add up to 1.
        v.weights[0] = 0.4f;
        v.weights[1] = 0.3f;
        v.weights[2] = 0.2f;
        v.weights[3] = 0.1f;
        v.uv[0] = a;
    }
    std::vector<uint16_t> indices;
    // The last triangle starts at 1995; vertices 1998 and 1999 belong to none but are still in the
    // vertex array.
    for (int i = 0; i + 2 < vertexCount; i += 3)
        indices.insert(indices.end(), {static_cast<uint16_t>(i), static_cast<uint16_t>(i + 1), static_cast<uint16_t>(i + 2)});
    auto mesh = skinned::makeSkinnedMesh(vertices, indices, {}, {});
    if (mesh)
        mesh->createDeviceVertices();
    return mesh;
}

void FiftySkinnedMeshesSkinned(benchmark::State& state)
{
    bench::CountingDevice device(64, 64);
    if (!device.ok()) {
        state.SkipWithError("no device");
        return;
    }
    std::vector<std::shared_ptr<SkinnedMesh>> meshes;
    for (int m = 0; m < meshCount; ++m) {
        meshes.push_back(makeMesh(m));
        // Catches both failures of makeMesh: a null mesh, and one left without its vertex buffer.
        if (!meshes.back() || !meshes.back()->vertexBuffer()) {
            state.SkipWithError("no mesh");
            return;
        }
    }
    Boneyard bones;
    for (int b = 0; b < boneCount; ++b) {
        Matrix43 m;
        m.setRotationY(0.1f * static_cast<float>(b));
        m.setTranslation({static_cast<float>(b), 0.5f, -1.0f});
        bones.set(b, m);
    }
    for (auto _ : state) {
        for (const auto& mesh : meshes)
            mesh->update(0.033f, &bones, 0);
        benchmark::ClobberMemory();
    }
    // One iteration counts 100,000 vertices, so the target of 10 million a second allows it 10 ms.
    state.SetItemsProcessed(state.iterations() * meshCount * vertexCount);
}
BENCHMARK(FiftySkinnedMeshesSkinned)->Unit(benchmark::kMillisecond);

} // namespace
