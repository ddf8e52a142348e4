// Unit figures at work: 200 game objects of the shipped tank figure on a 32 x 32 map of the
// temperate tile set, each turning, driving and firing its machine gun at a neighbour in turn, as
// a busy playback shows them. One iteration is one frame of World updates (1/60 s). Target: under
// 4 ms a frame (release, one core).
#include "../graphics/CountingDevice.h"
#include "TileSetModel.h"
#include "UnitModels.h"

#include "game/GameObject.h"
#include "game/HexTerrain.h"
#include "game/World.h"
#include "world/HexMap.h"
#include "world/MapHex.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

using namespace vx;

namespace {

constexpr int mapSize = 32;
constexpr int unitCount = 200;

struct BattleScene {
    BattleScene() : device(64, 64)
    {
        auto tiles = tools::TileSetModel::build();
        const auto& figures = tools::UnitModels::figures();
        const auto tankFigure = std::find_if(figures.begin(), figures.end(), [](const auto& f) { return f.display == "heavytank"; });
        auto tank = tools::UnitModels::build(*tankFigure);
        if (!tiles || !tank)
            return;
        HexMap map;
        for (int x = 0; x < mapSize; ++x) {
            for (int y = 0; y < mapSize; ++y) {
                MapHex hex;
                hex.tile = tools::TileSetModel::tiles[static_cast<size_t>(x * 7 + y * 3) % tools::TileSetModel::tiles.size()];
                hex.height = (x / 8 + y / 8) % 3;
                map.hexes[{x, y}] = hex;
            }
        }
        terrain = std::make_shared<HexTerrain>();
        terrain->setVisual(tiles);
        terrain->buildFromMap(map);
        world.setTerrain(terrain);

        for (int id = 1; id <= unitCount; ++id) {
            auto object = std::make_shared<GameObject>();
            object->unitId = id;
            object->setVisual(std::make_shared<Visual>(*tank));
            object->setTerrain(terrain);
            object->weaponDisplay.weaponType = WeaponDisplay::WeaponType::Machinegun;
            object->weaponDisplay.rotationType = WeaponDisplay::RotationType::Node;
            object->weaponDisplay.rotationNode = "turret";
            object->placeOnGround(terrain->transform.hexToWorld(hexOf(id)));
            world.addGameObject(object);
        }
    }

    // A fixed sequence of our own.
    int next(int range)
    {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
    }
    HexCoord hexOf(int id) const { return {(id * 5) % mapSize, (id * 11) % mapSize}; }

    // Every idle unit gets its next order: drive to a hex near by, or fire at another unit.
    void giveOrders()
    {
        for (size_t i = 0; i < world.gameObjects.size(); ++i) {
            GameObject& unit = *world.gameObjects[i];
            if (unit.isBusy())
                continue;
            if (next(2) == 0) {
                const Vector2 at = terrain->transform.hexToWorld({next(mapSize), next(mapSize)});
                const Vector2 here{unit.position.x, unit.position.z};
                // Within three hexes: a drive of a few seconds.
                unit.moveTo(here.x + (at.x - here.x) * 0.1f, here.y + (at.y - here.y) * 0.1f);
            } else {
                unit.attack(5, next(10) == 0, false, world.gameObjects[(i + 1) % world.gameObjects.size()]);
            }
        }
    }

    bench::CountingDevice device;
    std::shared_ptr<HexTerrain> terrain;
    World world;
    uint32_t seed = 424242;
};

void BM_GameObjectFrame(benchmark::State& state)
{
    BattleScene scene;
    if (!scene.terrain || scene.world.gameObjects.size() != unitCount) {
        state.SkipWithError("no scene");
        return;
    }
    int busy = 0;
    for (auto _ : state) {
        scene.giveOrders();
        scene.world.update(1.0f / 60.0f);
        busy = 0;
        for (const auto& unit : scene.world.gameObjects)
            busy += unit->isBusy() ? 1 : 0;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * unitCount);
    state.counters["busy"] = busy;
}
BENCHMARK(BM_GameObjectFrame)->Unit(benchmark::kMillisecond);

} // namespace
