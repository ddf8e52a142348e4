/*
 * Checks that screen pixels turn into the right rays, hexes and unit ids, and that pick predicates
 * accept the right units. The fixture lays a 4 by 4 grass field under a camera looking straight
 * down; tests put units into the state and box models into the world. A world point is projected
 * to a pixel, and a Picker made for that one call goes back from the pixel to the ids. Model, unit
 * list and terrain must agree on the hex, as nothing here links them except the unit id and the
 * position.
 */
#include "TerrainFixture.h"

#include "MeshShapes.h"
#include "support/MathNear.h"
#include "brask/Camera.h"
#include "game/GameObject.h"
#include "game/NotControlPointOrResource.h"
#include "game/NotPursuableUnit.h"
#include "game/PickPredicateAll.h"
#include "game/Picker.h"
#include "game/World.h"
#include "graphics/AnimationController.h"
#include "graphics/Bone.h"
#include "brask/math/Vector2i.h"
#include "world/Player.h"
#include "world/HexState.h"
#include "world/Unit.h"

#include <gmock/gmock.h>

#include <numbers>

namespace vx::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Fields not set here keep their defaults, so a test that needs a stationary unit sets that
// itself. The full name joins name and id: id 4 gives "tank 4".
std::shared_ptr<Unit> unit(int32_t id, uint32_t owner, const HexCoord& hex, const std::string& name = "tank")
{
    auto made = std::make_shared<Unit>();
    made->id = id;
    made->playerId = owner;
    made->position = hex;
    made->name = name;
    made->fullName = name + " " + std::to_string(id);
    return made;
}

class PickerTest : public TerrainFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because field() builds on the tile set it makes.
        TerrainFixture::SetUp();
        terrain = field(4, 4);
        world.setTerrain(terrain);
        // Looking straight down from 80 units above the middle of the map.
        camera.aspectRatio = 1.0f;
        camera.updateProjection();
        camera.angles = {0.0f, halfPi, 0.0f};
        camera.setPosition({15.0f, 80.0f, 0.0f});
    }

    // A unit model: a box 3 units across standing on the hex.
    void addModel(int32_t unitId, const HexCoord& hex)
    {
        auto controller = std::make_shared<AnimationController>();
        controller->setSkeleton({std::make_shared<Bone>()});
        auto visual = std::make_shared<Visual>();
        visual->setController(controller);
        ASSERT_TRUE(visual->attachDrawable(0, tools::MeshShapes::box(1.5f, "fury.jpg")));
        auto object = std::make_shared<GameObject>();
        object->unitId = unitId;
        object->setVisual(visual);
        object->setPosition(modelCentre(hex));
        object->updateTransform();
        visual->update(0.0f);
        world.addGameObject(object);
    }
    // Half the box's height is 1.5, so a centre at that height rests the box on ground level 0.
    // The map's y becomes the world's z.
    Vector3 modelCentre(const HexCoord& hex) const
    {
        const Vector2 c = terrain->transform.hexToWorld(hex);
        return {c.x, 1.5f, c.y};
    }
    // The pixel of the screen rectangle where the camera shows the point.
    Vector2i pixelOf(const Vector3& point) const
    {
        // Projected x and y run from -1 to 1 with y upward, while pixels count downward, so y is
        // flipped. On the 200 by 200 screen (0.5, 0.5) becomes x = 1.5 * 0.5 * 200 = 150 and y =
        // 0.5 * 0.5 * 200 = 50.
        const Vector3 ndc = camera.project(point);
        return {screen.left + static_cast<int>((ndc.x + 1.0f) * 0.5f * static_cast<float>(screen.width())),
                screen.top + static_cast<int>((1.0f - ndc.y) * 0.5f * static_cast<float>(screen.height()))};
    }
    // The list starts with a stale -1, so an expected result also proves that pickUnit clears what
    // the caller passed in.
    std::vector<int32_t> pick(const Vector3& point, const PickPredicate& predicate)
    {
        std::vector<int32_t> ids{-1};
        const Vector2i p = pixelOf(point);
        Picker(world, camera, state, screen).pickUnit(ids, p.x, p.y, predicate);
        return ids;
    }

    std::shared_ptr<HexTerrain> terrain;
    World world;
    Camera camera;
    HexState state;
    // Square, to match the camera's aspect ratio of 1. pixelOf and the Picker have to share this
    // rectangle, or the round trip misses the point.
    platform::Rect screen{0, 0, 200, 200};
    PickPredicateAll all;
};

TEST_F(PickerTest, PickRaysFollowTheCamera)
{
    const platform::Rect rect{10, 20, 210, 120};
    struct Case {
        Vector2i pixel;
        Vector3 level;  // camera looking along +z
        Vector3 down;   // camera looking down
    };
    // Field of view 45°, aspect 2: one unit ahead the screen's edges are at x = ±2 tan 22.5° and
    // y = ±tan 22.5°.
    const float t = 0.41421356f;
    // Directions are not normalised: the part along the view axis is 1. Pixel (160, 95) lies 150 /
    // 200 = 0.75 across and 75 / 100 = 0.75 down, which is 0.5 and -0.5 in projected units, so x =
    // 0.5 * 2t = t and y = -t / 2. Looking down, the screen's up becomes +z and forward becomes
    // -y.
    const Case cases[] = {
        {{110, 70}, {0, 0, 1}, {0, -1, 0}},
        {{210, 20}, {2 * t, t, 1}, {2 * t, -1, t}},
        {{10, 120}, {-2 * t, -t, 1}, {-2 * t, -1, -t}},
        {{160, 95}, {t, -t / 2, 1}, {t, -1, -t / 2}},
    };
    Camera level;
    level.aspectRatio = 2.0f;
    level.updateProjection();
    level.setPosition({0.0f, 30.0f, 0.0f});
    // The copy brings the aspect ratio and projection along, so only angles and position differ.
    Camera down = level;
    down.angles = {0.0f, halfPi, 0.0f};
    down.setPosition({5.0f, 40.0f, -3.0f});
    for (const Case& c : cases) {
        Vector3 origin;
        Vector3 direction;
        ASSERT_TRUE(Picker(world, level, state, rect).pickRay(c.pixel.x, c.pixel.y, origin, direction));
        EXPECT_TRUE(near(origin, {0, 30, 0}, 1e-3f));
        EXPECT_TRUE(near(direction, c.level, 1e-4f)) << c.pixel.x << "," << c.pixel.y;
        ASSERT_TRUE(Picker(world, down, state, rect).pickRay(c.pixel.x, c.pixel.y, origin, direction));
        EXPECT_TRUE(near(origin, {5, 40, -3}, 1e-3f));
        EXPECT_TRUE(near(direction, c.down, 1e-4f)) << c.pixel.x << "," << c.pixel.y;
    }

    state.units.push_back(unit(1, 1, {0, 0}));
    // Each pixel lies just one beyond an edge. The edges themselves count as inside, as the corner
    // cases (210, 20) and (10, 120) above show.
    for (const Vector2i outside : {Vector2i{9, 70}, Vector2i{211, 70}, Vector2i{110, 19}, Vector2i{110, 121}}) {
        Picker picker(world, down, state, rect);
        Vector3 origin;
        Vector3 direction;
        HexCoord hex;
        // The stale 5 must be gone even though the pick fails.
        std::vector<int32_t> ids{5};
        EXPECT_FALSE(picker.pickRay(outside.x, outside.y, origin, direction));
        EXPECT_FALSE(picker.pickHex(outside.x, outside.y, hex));
        EXPECT_FALSE(picker.pickUnit(ids, outside.x, outside.y, all));
        EXPECT_THAT(ids, IsEmpty());
    }
}

TEST_F(PickerTest, UnitsUnderTheModelTheStackAndTheHex)
{
    // Units 2 and 4 get no model, so they can be found only through their hex. Unit 3 stands
    // between 1 and 2 in the list, yet a pick on {1, 1} must leave it out.
    state.units = {unit(1, 1, {1, 1}), unit(3, 2, {2, 2}), unit(2, 1, {1, 1}, "transport"), unit(4, 2, {3, 1})};
    addModel(1, {1, 1});
    addModel(3, {2, 2});

    HexCoord hex;
    const Vector2i middle = pixelOf({terrain->transform.hexToWorld({2, 1}).x, 0.0f, terrain->transform.hexToWorld({2, 1}).y});
    ASSERT_TRUE(Picker(world, camera, state, screen).pickHex(middle.x, middle.y, hex));
    EXPECT_EQ(hex, (HexCoord{2, 1}));

    // The model of one of two stacked units gives both, each once.
    EXPECT_THAT(pick(modelCentre({1, 1}) + Vector3{0, 1.5f, 0}, all), ElementsAre(1, 2));
    // Beside the model, still on its hex: the units of the hex.
    EXPECT_THAT(pick(modelCentre({1, 1}) + Vector3{3.5f, -1.5f, 0}, all), ElementsAre(1, 2));
    // A hex without a model.
    const Vector2 lone = terrain->transform.hexToWorld({3, 1});
    EXPECT_THAT(pick({lone.x, 0.0f, lone.y}, all), ElementsAre(4));
    const Vector2 empty = terrain->transform.hexToWorld({0, 3});
    EXPECT_THAT(pick({empty.x, 0.0f, empty.y}, all), IsEmpty());

    // The predicate filters every step: player 1 may pursue neither of his own units.
    const NotPursuableUnit pursuable(state, 1);
    EXPECT_THAT(pick(modelCentre({1, 1}) + Vector3{0, 1.5f, 0}, pursuable), IsEmpty());
    EXPECT_THAT(pick(modelCentre({2, 2}) + Vector3{0, 1.5f, 0}, pursuable), ElementsAre(3));

    world.gameObjectsHidden = true;
    // Hiding the game objects also stops the pick by hex: unit 4, which never had a model, is no
    // longer found either.
    EXPECT_THAT(pick(modelCentre({1, 1}) + Vector3{0, 1.5f, 0}, all), IsEmpty());
    EXPECT_THAT(pick({lone.x, 0.0f, lone.y}, all), IsEmpty());
}

TEST_F(PickerTest, PredicatesAcceptAsTheirKindSays)
{
    // Players 1 and 3 are one team, 2 another.
    for (const auto& [id, team] : {std::pair{1u, 0}, std::pair{2u, 1}, std::pair{3u, 0}}) {
        Player player;
        player.id = id;
        player.team = team;
        state.players.push_back(player);
    }
    // The teams are derived from the player list, so this follows the last push_back.
    state.rebuildTeams();
    auto stationaryEnemy = unit(14, 2, {0, 0}, "bunker");
    stationaryEnemy->stationary = true;
    auto resource = unit(16, 0, {0, 0}, "resource");
    resource->stationary = true;
    state.units = {unit(11, 1, {0, 0}), unit(12, 3, {0, 0}), unit(13, 2, {0, 0}), stationaryEnemy, unit(15, 0, {0, 0}),
                   resource, unit(17, 0, {0, 0}, "controlpoint")};
    const NotControlPointOrResource notSpecial(state);
    const NotPursuableUnit pursuable(state, 1);
    struct Case {
        int32_t id;
        bool notSpecial;
        bool pursuable;
    };
    // The two predicates are independent: a control point is refused by one and accepted by the
    // other. Units 15 and 17 differ only in id and name, and 13 and 14 share an owner but not the
    // stationary flag. Despite its name, NotPursuableUnit accepts the units that may be pursued.
    const Case cases[] = {
        {11, true, false},  // own
        {12, true, false},  // teammate's
        {13, true, true},   // enemy's
        {14, true, false},  // stationary enemy
        {15, true, true},   // neutral
        {16, false, false}, // resource (stationary)
        {17, false, true},  // control point
        {99, false, false}, // unknown
    };
    for (const Case& c : cases) {
        // This holds for id 99 too, which no unit has; the other two predicates refuse an unknown
        // id.
        EXPECT_TRUE(all.accepts(c.id));
        EXPECT_EQ(notSpecial.accepts(c.id), c.notSpecial) << c.id;
        EXPECT_EQ(pursuable.accepts(c.id), c.pursuable) << c.id;
    }
}

} // namespace
} // namespace vx::test
