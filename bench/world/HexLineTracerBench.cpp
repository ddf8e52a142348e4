#include "world/HexLineTracer.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

// A 40x40 map where about one hex in ten blocks sight, with hills of height 1 to 3 scattered on a
// flat ground, laid out by a fixed generator so every run traces the same map.
vx::HexLineTracer::Hexes obstacleMap(int blockEveryN)
{
    vx::HexLineTracer::Hexes hexes;
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t range) {
        seed = seed * 69069u + 5u;
        return (seed >> 8) % range;
    };
    for (int x = 0; x < 40; ++x) {
        for (int y = 0; y < 40; ++y) {
            vx::MapHex& hex = hexes[{x, y}];
            hex.blocksLos = blockEveryN > 0 && next(static_cast<uint32_t>(blockEveryN)) == 0;
            hex.height = next(30) == 0 ? static_cast<int32_t>(1 + next(3)) : 0;
        }
    }
    return hexes;
}

void tracesAllPairs(benchmark::State& state)
{
    const vx::HexLineTracer::Hexes hexes = obstacleMap(static_cast<int>(state.range(0)));
    vx::HexLineTracer tracer(hexes);
    tracer.rebuild();
    std::vector<vx::HexCoord> all;
    for (const auto& [hex, mapHex] : hexes)
        all.push_back(hex);
    const std::vector<vx::HexCoord> noExtra;
    int64_t clear = 0;
    for (auto _ : state) {
        for (const vx::HexCoord& a : all)
            for (const vx::HexCoord& b : all)
                clear += tracer.traceLine(a, b, noExtra) ? 1 : 0;
    }
    benchmark::DoNotOptimize(clear);
    const auto pairs = static_cast<int64_t>(all.size() * all.size());
    state.SetItemsProcessed(state.iterations() * pairs);
    state.counters["traces"] = benchmark::Counter(static_cast<double>(state.iterations() * pairs),
                                                  benchmark::Counter::kIsRate);
    state.counters["clearShare"] =
        static_cast<double>(clear) / static_cast<double>(state.iterations() * pairs);
}

} // namespace

// Argument: one hex in N blocks sight.
BENCHMARK(tracesAllPairs)->Arg(10)->Arg(4)->Unit(benchmark::kMillisecond);
