/*
 * Checks how a unit is set on the terrain: the height and tilt a TerrainFollower reads from three
 * samples around a centre, and the shadow, selection and path marks a GameObject keeps there. The
 * follower turns its sample offsets by the heading, reads the ground under each and writes a
 * position and a rotation. The game object holds ids of its marks, with 0 for none, while the
 * terrain holds the marks themselves, so the tests compare both sides after each change.
 */
#include "TerrainFixture.h"
#include "game/GameObject.h"
#include "game/TerrainFollower.h"
#include "support/MathNear.h"
#include "support/Persistence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace vx::test {
namespace {

using TerrainFollowerTest = TerrainFixture;

// The hex under a point of the ground.
HexCoord hexAt(const HexTerrain& terrain, const Vector2& point)
{
    return terrain.transform.worldToHex(point);
}

TEST_F(TerrainFollowerTest, TheHeightIsTheMeanOfTheThreeSamplesWhateverTheCentre)
{
    // Heading a quarter turn, sample 0 falls three units inside the hex beside the centre's, which
    // is one level up; the other two fall well inside two hexes of level ground.
    TerrainFollower follower;
    follower.setRadius(7.0f);
    const float heading = 1.5707964f;
    // The terrain cannot exist yet, since its heights depend on where sample 0 falls, so the hexes
    // are worked out with a separate transform.
    const HexTransform transform(HexTerrain::hexSize);
    const Vector2 centre = transform.hexToWorld({2, 2});
    std::vector<Vector2> samples;
    for (const Vector2& o : follower.sampleOffsets) {
        // The offsets are turned by the heading as the follower is expected to do it. At a quarter
        // turn the sine is 1 and the cosine 0, so an offset of (0, 7) lands at (-7, 0) from the
        // centre.
        const float s = std::sin(heading);
        const float c = std::cos(heading);
        samples.push_back({centre.x + o.x * c - o.y * s, centre.y + o.x * s + o.y * c});
    }
    const HexCoord raised = transform.worldToHex(samples[0]);
    std::vector<TestHex> hexes;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            hexes.push_back({{x, y}, "grass", 0, HexCoord{x, y} == raised ? 1 : 0});
    auto terrain = build(hexes);
    // These are preconditions of the numbers below: just one sample may be on the raised hex, and
    // the centre may not be.
    ASSERT_NE(raised, (HexCoord{2, 2}));
    ASSERT_NE(hexAt(*terrain, samples[1]), raised);
    ASSERT_NE(hexAt(*terrain, samples[2]), raised);
    EXPECT_NEAR(terrain->groundHeight(samples[0], false), 4.0f, 1e-4f);
    EXPECT_NEAR(terrain->groundHeight(centre, false), 0.0f, 1e-4f);

    Vector3 position;
    Vector3 rotation;
    EXPECT_TRUE(follower.follow(*terrain, heading, centre, position, rotation));
    // One level is 4 units, so the samples give (4 + 0 + 0) / 3. The ground at the centre is 0, so
    // a height read there would fail.
    EXPECT_NEAR(position.y, 4.0f / 3.0f, 1e-4f);
    // Exact comparison: the centre passes through unchanged, and only the height comes from the
    // samples.
    EXPECT_EQ(position.x, centre.x);
    EXPECT_EQ(position.z, centre.y);
    EXPECT_EQ(rotation.x, heading);
    // Tilted along the heading, where the raised sample lies, not across it.
    EXPECT_GT(std::fabs(rotation.y), 0.1f);
    // The other two samples lie on either side of the heading at equal height, so nothing tips the
    // unit sideways.
    EXPECT_NEAR(rotation.z, 0.0f, 1e-4f);

    // Turned half round, the samples miss the raised hex.
    follower.follow(*terrain, -heading, centre, position, rotation);
    EXPECT_NEAR(position.y, 0.0f, 1e-4f);
}

TEST_F(TerrainFollowerTest, FlatGroundAndRadiusZeroGiveNoTilt)
{
    auto terrain = field(4, 4);
    const Vector2 centre = terrain->transform.hexToWorld({1, 1});
    // At radius 0 the three samples fall on one point and span no plane; the tilt must still come
    // out as zero.
    for (float radius : {2.0f, 0.0f}) {
        TerrainFollower follower;
        follower.setRadius(radius);
        for (float heading : {0.0f, 0.7f, -2.5f}) {
            Vector3 position;
            Vector3 rotation;
            follower.follow(*terrain, heading, centre, position, rotation);
            EXPECT_TRUE(near(position, {centre.x, 0.0f, centre.y}, 1e-4f)) << radius;
            EXPECT_TRUE(near(rotation, {heading, 0.0f, 0.0f}, 1e-5f)) << radius << " " << heading;
        }
    }
}

TEST_F(TerrainFollowerTest, AnAirUnitSamplesEveryDrawable)
{
    // Rocks as scenery: ground units pass through them, air units fly over them.
    std::shared_ptr<Drawable> rocks;
    ASSERT_TRUE(tileSet->findDrawable("rocks", rocks));
    rocks->setRenderType(RenderNormal);
    auto terrain = build({{{0, 0}, "rocks", 0, 1}});
    const Vector2 centre = terrain->transform.hexToWorld({0, 0});
    TerrainFollower follower;
    // A small radius keeps the samples on the terrain's single hex.
    follower.setRadius(1.0f);
    Vector3 position;
    Vector3 rotation;
    follower.follow(*terrain, 0.0f, centre, position, rotation);
    // The hex is one level up, yet a ground unit gets 0, because the only tile here is scenery to
    // it. With isAir set, the same call reads the rocks at 4.
    EXPECT_NEAR(position.y, 0.0f, 1e-4f);
    // The flag takes effect at the next follow; the samples need no new setRadius.
    follower.isAir = true;
    follower.follow(*terrain, 0.0f, centre, position, rotation);
    EXPECT_NEAR(position.y, 4.0f, 1e-4f);
}

TEST_F(TerrainFollowerTest, TheRestoredRadiusPlacesTheSamples)
{
    // The text gives only the radius, so loading has to work out the offsets as well. They lie at
    // 90, 210 and -30 degrees, a third of a turn apart: for radius 4 about (0, 4), (-3.46, -2) and
    // (3.46, -2).
    auto follower = objectFromText<TerrainFollower>("object TerrainFollower { radius = 4; }");
    ASSERT_TRUE(follower) << trace();
    EXPECT_TRUE(near(follower->sampleOffsets[0], Vector2{0, 4}, 1e-5f));
    EXPECT_TRUE(near(follower->sampleOffsets[1], Vector2{4 * std::cos(3.6651914f), 4 * std::sin(3.6651914f)}, 1e-5f));
    EXPECT_TRUE(near(follower->sampleOffsets[2], Vector2{4 * std::cos(-0.5235988f), 4 * std::sin(-0.5235988f)}, 1e-5f));
    // Neither flag is in the text, so these are the defaults.
    EXPECT_TRUE(follower->orientToTerrain);
    EXPECT_FALSE(follower->isAir);
}

// ---- a game object's marks on the terrain ----------------------------------------------------

TEST_F(TerrainFollowerTest, AGameObjectKeepsItsShadowSelectionAndPathOnTheTerrainUntilItGoes)
{
    auto terrain = field(6, 6);
    const Vector2 start = terrain->transform.hexToWorld({1, 1});
    const Vector2 goal = terrain->transform.hexToWorld({3, 1});
    {
        // The unit lives in this inner block so that its destruction, with no removeFromWorld
        // call, has to clear the terrain.
        GameObject unit;
        unit.setTerrain(terrain);
        unit.placeOnGround(start);
        EXPECT_TRUE(near(unit.position, {start.x, 0.0f, start.y}, 1e-4f));
        unit.addToWorld();
        ASSERT_NE(unit.shadowId, 0);
        EXPECT_EQ(terrain->overlays.count(unit.shadowId), 1u);

        const int path = terrain->showPath({{1, 1}, {2, 1}, {3, 1}}, 0);
        ASSERT_NE(path, 0);
        unit.setPath(path);
        EXPECT_EQ(terrain->hiddenPaths.count(path), 1u) << "shown only while selected";
        unit.select();
        EXPECT_EQ(terrain->shownPaths.count(path), 1u);
        ASSERT_NE(unit.selectionId, 0);
        unit.deselect();
        EXPECT_EQ(unit.selectionId, 0);
        EXPECT_EQ(terrain->hiddenPaths.count(path), 1u);
        // Selected again, so that the replacement path below must appear at once among the shown
        // ones.
        unit.select();

        // A new path replaces the old one on the terrain.
        const int second = terrain->showPath({{1, 1}, {1, 2}}, 0);
        unit.setPath(second);
        // The old path must be in neither list; hiding it would not be enough.
        EXPECT_EQ(terrain->shownPaths.count(path) + terrain->hiddenPaths.count(path), 0u);
        EXPECT_EQ(terrain->shownPaths.count(second), 1u);

        // The shadow follows the drive.
        DynamicObject::Spawned spawned;
        unit.update(0.1f, spawned);
        unit.moveTo(goal.x, goal.y);
        // The limit of 200 steps, 20 seconds of game time, ends the loop if the unit never becomes
        // idle; the position check then fails.
        for (int i = 0; i < 200 && unit.getState() != GameObjectState::Idle; ++i)
            unit.update(0.1f, spawned);
        EXPECT_TRUE(near(unit.position, {goal.x, 0.0f, goal.y}, 1e-3f));
        // Both ids are read afresh after the drive, so each must name a mark that is on the
        // terrain now.
        EXPECT_EQ(terrain->overlays.count(unit.shadowId), 1u);
        EXPECT_EQ(terrain->overlays.count(unit.selectionId), 1u);
    }
    // Gone: nothing of it is left on the terrain.
    EXPECT_TRUE(terrain->overlays.empty());
    EXPECT_TRUE(terrain->shownPaths.empty());
    EXPECT_TRUE(terrain->hiddenPaths.empty());
}

TEST_F(TerrainFollowerTest, NoShadowOfSizeZeroAndLeavingTheWorldTakesTheShadowOff)
{
    auto terrain = field(3, 3);
    GameObject unit;
    unit.setTerrain(terrain);
    unit.shadowSize = 0.0f;
    unit.placeOnGround(terrain->transform.hexToWorld({1, 1}));
    unit.addToWorld();
    EXPECT_EQ(unit.shadowId, 0);
    EXPECT_TRUE(terrain->overlays.empty());

    unit.shadowSize = 10.0f;
    // The shadow is made on entering the world, from the size at that moment, so the new size
    // needs another addToWorld.
    unit.addToWorld();
    EXPECT_EQ(terrain->overlays.size(), 1u);
    unit.removeFromWorld();
    // The id goes back to 0 along with the overlay, so the unit keeps no id of a mark that is
    // gone.
    EXPECT_EQ(unit.shadowId, 0);
    EXPECT_TRUE(terrain->overlays.empty());
}

} // namespace
} // namespace vx::test
