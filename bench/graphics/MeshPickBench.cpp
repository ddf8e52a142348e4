// Picking on a mesh of 20,000 triangles (a 100 x 100 grid over 200 x 200 units), as the game
// picks the ground under the cursor: slanted rays from above at scattered points. "ours" walks
// the pick tree, "reference" tests every triangle. Targets: the tree at least 20,000 picks per
// second (items_per_second, one core) and at least ten times the brute force.
#include "CountingDevice.h"
#include "MeshShapes.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

using namespace vx;

namespace {

struct PickScene {
    PickScene() : device(64, 64)
    {
        device.writeEffect("diffuse", bench::standardEffect);
        mesh = tools::MeshShapes::plane(100.0f, 100, "grid.bmp");
        if (mesh)
            mesh->buildPickData();
        // Scattered origins from a fixed sequence of our own.
        uint32_t seed = 12345;
        auto next = [&] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        for (int i = 0; i < 1024; ++i)
            origins.push_back({next() * 180.0f - 90.0f, 20.0f, next() * 180.0f - 100.0f});
    }

    bench::CountingDevice device;
    std::shared_ptr<StaticMesh> mesh;
    std::vector<Vector3> origins;
};

PickScene& scene()
{
    static PickScene made;
    return made;
}

const Vector3 direction(0.0f, -1.0f, 0.5f);

void pick(benchmark::State& state, bool tree)
{
    PickScene& s = scene();
    if (!s.mesh || !s.mesh->pickData() || !s.mesh->pickData()->root) {
        state.SkipWithError("no mesh");
        return;
    }
    size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        Vector3 point;
        Vector3 normal;
        const Vector3& origin = s.origins[i++ % s.origins.size()];
        const bool hit = tree ? s.mesh->pickData()->intersectRay(origin, direction, point, normal)
                              : s.mesh->intersectTriangles(origin, direction, point, normal);
        hits += hit ? 1 : 0;
        benchmark::DoNotOptimize(point);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    if (tree)
        state.counters["target"] = 10;
}

void BM_MeshPickTree(benchmark::State& state) { pick(state, true); }
void BM_MeshPickBruteForce(benchmark::State& state) { pick(state, false); }

} // namespace

BENCHMARK(BM_MeshPickTree)->Name("MeshPick/ours");
BENCHMARK(BM_MeshPickBruteForce)->Name("MeshPick/reference");
