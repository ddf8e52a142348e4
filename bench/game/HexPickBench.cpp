// Picking on a 64 x 64 map of the temperate tile set with 200 unit models, as the game picks
// under the cursor: the hex under a ray (hexAtRay) and the units under a mouse position
// (pickUnit) at scattered points of a camera looking down at an angle. Target: at least 2,000
// picks per second each (items_per_second, release, one core).
#include "../graphics/CountingDevice.h"
#include "MeshShapes.h"
#include "TileSetModel.h"

#include "brask/Camera.h"
#include "game/GameObject.h"
#include "game/HexTerrain.h"
#include "game/PickPredicateAll.h"
#include "game/Picker.h"
#include "game/World.h"
#include "graphics/AnimationController.h"
#include "graphics/Bone.h"
#include "world/HexMap.h"
#include "world/HexState.h"
#include "world/MapHex.h"
#include "world/Unit.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

using namespace vx;

namespace {

constexpr int mapSize = 64;
constexpr int unitCount = 200;

// The ground, the units and the camera that both benchmarks pick against. The constructor gives up
// early when there is no tile set, which leaves terrain null, so a caller must check it before
// use. Once built, the benchmarks only pick from it and never update the world.
struct PickScene {
    PickScene() : device(64, 64)
    {
        auto tiles = tools::TileSetModel::build();
        if (!tiles)
            return;
        HexMap map;
        for (int x = 0; x < mapSize; ++x) {
            for (int y = 0; y < mapSize; ++y) {
                MapHex hex;
                hex.tile = tools::TileSetModel::tiles[static_cast<size_t>(x * 7 + y * 3) % tools::TileSetModel::tiles.size()];
                // Plateaus of 8 x 8 hexes at heights 0 to 2, so rays meet steps as well as flat
                // ground: hex (17, 9) gives (2 + 1) % 3 = 0, its neighbour block at (24, 9) gives
                // 1.
                hex.height = (x / 8 + y / 8) % 3;
                hex.orientation = (x + y) % 6;
                map.hexes[{x, y}] = hex;
            }
        }
        terrain = std::make_shared<HexTerrain>();
        terrain->setVisual(tiles);
        terrain->buildFromMap(map);
        world.setTerrain(terrain);

        // A fixed sequence of our own.
        uint32_t seed = 12345;
        // Unsigned arithmetic wraps, so the sequence repeats on each run. The low 8 bits are
        // dropped because they vary least in such a generator; range must be above zero.
        auto next = [&](int range) {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
        };
        auto box = tools::MeshShapes::box(1.5f, "fury.jpg");
        for (int id = 1; id <= unitCount; ++id) {
            auto unit = std::make_shared<Unit>();
            // The state's unit and the world's object below carry the same id and stand on the
            // same hex, so the two descriptions of the battle agree.
            unit->id = id;
            unit->playerId = static_cast<uint32_t>(id % 3);
            unit->position = HexCoord(next(mapSize), next(mapSize));
            state.units.push_back(unit);

            auto controller = std::make_shared<AnimationController>();
            // A skeleton of one bone, which the box hangs on at index 0. Each unit has its own
            // controller and visual, but all share the one box mesh.
            controller->setSkeleton({std::make_shared<Bone>()});
            auto visual = std::make_shared<Visual>();
            visual->setController(controller);
            visual->attachDrawable(0, box);
            auto object = std::make_shared<GameObject>();
            object->unitId = id;
            object->setVisual(visual);
            const Vector2 c = terrain->transform.hexToWorld(unit->position);
            object->setPosition({c.x, terrain->groundHeight(c, false) + 1.5f, c.y});
            // No benchmark here runs a World update, so the transform and then the visual are
            // brought up to date by hand, with no time passing.
            object->updateTransform();
            visual->update(0.0f);
            world.addGameObject(object);
        }

        // Over the middle of the map, 120 units up, looking down at 60 degrees.
        camera.setBounds({-1000.0f, -1000.0f, -1000.0f}, 1000.0f, 1000.0f, 1000.0f);
        // The ratio, 1024 / 768 or about 1.33, must be set before the projection is computed from
        // it.
        camera.aspectRatio = static_cast<float>(screen.width()) / static_cast<float>(screen.height());
        camera.updateProjection();
        camera.angles = {0.0f, 1.0472f, 0.0f};
        camera.setPosition({320.0f, 120.0f, -70.0f});
        // These points continue the sequence that placed the units, so changing unitCount moves
        // them too. They fall within x 0 to 1023 and y 0 to 767.
        for (int i = 0; i < 1024; ++i)
            points.push_back({next(screen.width()), next(screen.height())});
    }

    // Declared first, so it is ready before the other members and outlives them on destruction.
    bench::CountingDevice device;
    std::shared_ptr<HexTerrain> terrain;
    World world;
    HexState state;
    Camera camera;
    platform::Rect screen{0, 0, 1024, 768};
    std::vector<Vector2i> points;
};

PickScene& scene()
{
    // Built on the first call, which comes before the timed loop, and then shared by both
    // benchmarks.
    static PickScene made;
    return made;
}

void BM_HexAtRay(benchmark::State& state)
{
    PickScene& s = scene();
    // A full terrain has one piece for each hex, 64 * 64 = 4096.
    if (!s.terrain || s.terrain->pieces.size() != mapSize * mapSize) {
        state.SkipWithError("no terrain");
        return;
    }
    const Picker picker(s.world, s.camera, s.state, s.screen);
    size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        // Cycles through the 1024 points, so pick 1024 starts again at point 0.
        const Vector2i& p = s.points[i++ % s.points.size()];
        Vector3 origin;
        Vector3 direction;
        HexCoord hex;
        picker.pickRay(p.x, p.y, origin, direction);
        hits += s.terrain->hexAtRay(origin, direction, hex) ? 1 : 0;
        benchmark::DoNotOptimize(hex);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    // Shows whether the rays really meet the ground: 900 hits in 1000 picks read as 90.
    state.counters["hit%"] = 100.0 * hits / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HexAtRay);

void BM_PickUnit(benchmark::State& state)
{
    PickScene& s = scene();
    if (!s.terrain || s.terrain->pieces.size() != mapSize * mapSize) {
        state.SkipWithError("no terrain");
        return;
    }
    const Picker picker(s.world, s.camera, s.state, s.screen);
    const PickPredicateAll all;
    // Kept outside the loop so that its storage can be reused between picks.
    std::vector<int32_t> ids;
    size_t i = 0;
    int found = 0;
    for (auto _ : state) {
        const Vector2i& p = s.points[i++ % s.points.size()];
        found += picker.pickUnit(ids, p.x, p.y, all) ? 1 : 0;
        benchmark::DoNotOptimize(ids.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.counters["found%"] = 100.0 * found / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PickUnit);

} // namespace
