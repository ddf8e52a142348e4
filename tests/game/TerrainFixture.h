#pragma once

// The hex terrain's tests, on the headless backend: the temperate tile set built by the tile-set
// tool's library, and a terrain built from a map of the test's own hexes.

#include "TileSetModel.h"
#include "game/HexTerrain.h"
#include "graphics/Drawable.h"
#include "graphics/GraphicsTestDevice.h"
#include "graphics/RenderType.h"
#include "graphics/Visual.h"
#include "support/MathNear.h"
#include "world/HexMap.h"
#include "world/MapHex.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vx::test {

struct TestHex {
    HexCoord hex;
    std::string tile;
    int orientation = 0;
    int height = 0;
};

class TerrainFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gfx.start());
        tileSet = tools::TileSetModel::build();
        ASSERT_TRUE(tileSet);
    }

    // A terrain of the hexes, on the tile set.
    std::shared_ptr<HexTerrain> build(const std::vector<TestHex>& hexes)
    {
        HexMap map;
        for (const TestHex& h : hexes) {
            MapHex mapHex;
            mapHex.tile = h.tile;
            mapHex.orientation = h.orientation;
            mapHex.height = h.height;
            map.hexes[h.hex] = mapHex;
        }
        auto terrain = std::make_shared<HexTerrain>();
        terrain->setVisual(tileSet);
        terrain->buildFromMap(map);
        return terrain;
    }
    // A hex and its six neighbours, all grass at height 0.
    std::shared_ptr<HexTerrain> flower(const HexCoord& centre = {0, 0})
    {
        std::vector<TestHex> hexes{{centre, "grass"}};
        for (int d = 0; d < HexCoord::directionCount; ++d)
            hexes.push_back({centre.neighbour(d), "grass"});
        return build(hexes);
    }
    // Hexes (0..w-1, 0..h-1) of one tile at height 0.
    std::shared_ptr<HexTerrain> field(int w, int h, const std::string& tile = "grass")
    {
        std::vector<TestHex> hexes;
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                hexes.push_back({{x, y}, tile});
        return build(hexes);
    }

    std::string trace() { return gfx.trace(); }

    GraphicsTestDevice gfx;
    std::shared_ptr<Visual> tileSet;
};

} // namespace vx::test
