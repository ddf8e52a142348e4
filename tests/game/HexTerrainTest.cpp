/*
 * Checks hex terrain built from small maps: where the pieces stand, how rays and heights find
 * them, and how overlays and path arrows are projected onto them. The tests read the terrain's
 * containers directly, by hex or by the ids it handed out. Hex (x, y) has its centre at (5x + 5y,
 * -8.66x + 8.66y), so neighbouring centres are 10 apart, and a height level is 4 units. Overlays
 * and arrows point at the pieces they lie on and carry a world-to-texture matrix, so the checks
 * send world points through that matrix and compare the result with places in the texture.
 */
#include "TerrainFixture.h"

#include "graphics/DrawItem.h"
#include "graphics/Lines.h"
#include "graphics/Renderer.h"
#include "graphics/VisualLibrary.h"
#include "support/BundledData.h"
#include "support/MathNear.h"
#include "world/TileSet.h"
#include "graphics/materials/TextureMaterial.h"

#include <cmath>
#include <numbers>

namespace vx::test {
namespace {


using HexTerrainTest = TerrainFixture;

// Lifts a point of the ground plane into the world: its second coordinate becomes z, and y is the
// height.
Vector3 at(const Vector2& p, float y = 0.0f) { return {p.x, y, p.y}; }

// Gives an empty string for a null material as well as for one that is not a TextureMaterial,
// because dynamic_cast yields null in both cases. Comparing the result with a file name therefore
// checks the kind of material too.
std::string textureOf(Effect* material)
{
    auto* textured = dynamic_cast<TextureMaterial*>(material);
    return textured ? textured->texture : "";
}

TEST_F(HexTerrainTest, BuildPlacesOnePiecePerKnownTileAndTheGrid)
{
    // Each entry is hex, tile, orientation and height level. The tile set has no lava, so that hex
    // is reported in the trace and gets no piece, while the other three are still built.
    auto terrain = build({{{0, 0}, "grass"}, {{1, 2}, "water", 3, 2}, {{2, 0}, "lava"}, {{0, 1}, "rocks", 1, 1}});
    EXPECT_NE(trace().find("tile lava not found in visual"), std::string::npos) << trace();
    ASSERT_EQ(terrain->pieces.size(), 3u);
    EXPECT_FALSE(terrain->pieces.contains({2, 0}));

    const TerrainPiece& water = *terrain->pieces.at({1, 2});
    // For hex (1, 2) at level 2 this is (15, 8, 8.66): 5 + 10 along x, 2 × 4 up, and -8.66 + 17.32
    // along z.
    EXPECT_TRUE(near(water.position, {5.0f * 1 + 5.0f * 2, 8.0f, -8.66025f * 1 + 8.66025f * 2}, 1e-3f));
    EXPECT_EQ(water.orientation, 3);
    // The tile's node holds only its own slab.
    ASSERT_EQ(water.visual->drawables().size(), 1u);
    EXPECT_EQ(water.visual->drawables()[0].drawable->name(), "water");

    // The bone sits on the slab's top face: its centre lands on the piece position, and a corner
    // (first on +x in the tile set) turns by orientation × 60° + 30° and grows by 1.155.
    for (const auto& [hex, piece] : terrain->pieces) {
        EXPECT_TRUE(near(piece->world.transformPoint({0, 1, 0}), piece->position, 1e-3f));
        const float angle = pi / 3.0f * static_cast<float>(piece->orientation) + pi / 6.0f;
        const Vector3 corner = piece->world.transformPoint({5, 1, 0});
        // The z term is negative because a growing angle turns from +x towards -z.
        EXPECT_TRUE(near(corner - piece->position, {5.0f * 1.155f * std::cos(angle), 0.0f, -5.0f * 1.155f * std::sin(angle)},
                         1e-3f));
    }
    // Orientation 0 puts the tile's first corner on the outline corner (5, -2.8868).
    const TerrainPiece& grass = *terrain->pieces.at({0, 0});
    // The scale 1.155 is rounded, so the corner comes out at 5 × 1.155 × cos 30° = 5.0013 instead
    // of 5. That error of 0.0013 is why the tolerance here is 2e-3 and not 1e-3.
    EXPECT_TRUE(near(grass.world.transformPoint({5, 1, 0}), {5.0f, 0.0f, -2.8868f}, 2e-3f));

    // The offsets start at the +z corner and go round the outline in order, so two successive
    // entries are the ends of one side. The grid segments checked below rely on that order.
    const std::vector<Vector2> corners{{0, 5.7735f}, {5, 2.8868f}, {5, -2.8868f}, {0, -5.7735f}, {-5, -2.8868f}, {-5, 2.8868f}};
    for (size_t i = 0; i < corners.size(); ++i)
        EXPECT_TRUE(near(terrain->cornerOffsets[i], corners[i], 1e-3f)) << i;

    ASSERT_TRUE(terrain->gridLines);
    // Three pieces with six sides each; sides are not shared between neighbours, and the lava hex
    // adds none.
    ASSERT_EQ(terrain->gridLines->segments.size(), 18u);
    EXPECT_TRUE(terrain->gridVisible);
    // Pieces in hex order: (0, 0), (0, 1), (1, 2); the rocks' first segment.
    const LineSegment& segment = terrain->gridLines->segments[6];
    const Vector3& rocks = terrain->pieces.at({0, 1})->position;
    EXPECT_TRUE(near(segment.start, rocks + Vector3{0.0f, 0.2f, 5.7735f}, 1e-3f));
    EXPECT_TRUE(near(segment.end, rocks + Vector3{5.0f, 0.2f, 2.8868f}, 1e-3f));
    EXPECT_EQ(segment.color, (Vector4{0.2f, 0.8f, 0.2f, 1.0f}));
    EXPECT_TRUE(terrain->gridLines->dirty);
}

TEST_F(HexTerrainTest, RaysFindTheNearestPieceAndTheGround)
{
    auto terrain = build({{{0, 0}, "grass", 0, 0}, {{0, 1}, "rocks", 2, 2}, {{1, 1}, "water"}, {{1, 0}, "road"}});
    HexCoord hex;
    const Vector2 rocks = terrain->transform.hexToWorld({0, 1});
    ASSERT_TRUE(terrain->hexAtRay(at(rocks, 50.0f), {0, -1, 0}, hex));
    EXPECT_EQ(hex, (HexCoord{0, 1}));
    // From above the raised rocks down towards the grass centre: both are hit, and the rocks,
    // later in hex order, are nearer.
    const Vector2 grass = terrain->transform.hexToWorld({0, 0});
    EXPECT_TRUE(terrain->hexAtRay(at(grass, 0.5f), {0, -1, 0}, hex));
    EXPECT_EQ(hex, (HexCoord{0, 0}));
    // The direction is not normalised: it is (-5, -12, -8.66), from 12 above the rocks' hex to the
    // grass centre. The ray passes y = 8 after a third of the way, 3.33 units sideways from the
    // rocks' centre and so still within their hex, whose sides are 5 away. It would reach the
    // grass only at the end.
    ASSERT_TRUE(terrain->hexAtRay(at(rocks, 12.0f), at(grass, 0.0f) - at(rocks, 12.0f), hex));
    EXPECT_EQ(hex, (HexCoord{0, 1}));
    EXPECT_FALSE(terrain->hexAtRay({500, 50, 500}, {0, -1, 0}, hex));

    EXPECT_NEAR(terrain->groundHeight(rocks, false), 8.0f, 1e-3f);
    EXPECT_NEAR(terrain->groundHeight(grass, false), 0.0f, 1e-3f);
    // Asked right after two hits, so a height kept from an earlier query would show up here;
    // outside the pieces the answer is 0.
    EXPECT_EQ(terrain->groundHeight({500, 500}, false), 0.0f) << "not the last height found";

    Vector3 min;
    Vector3 max;
    terrain->bounds(min, max);
    const Vector2 water = terrain->transform.hexToWorld({1, 1});
    const Vector2 road = terrain->transform.hexToWorld({1, 0});
    // The box reaches 5 units past the outermost piece centres in x and z, although the corners
    // stick out 5.7735 in z. Its y range comes from the piece positions, here 0 to 8. The road
    // gives the lowest z (-8.66 - 5) and the rocks the highest (8.66 + 5).
    EXPECT_TRUE(near(min, {grass.x - 5.0f, 0.0f, road.y - 5.0f}, 1e-3f));
    EXPECT_TRUE(near(max, {water.x + 5.0f, 8.0f, rocks.y + 5.0f}, 1e-3f));
}

TEST_F(HexTerrainTest, PickableOnlyRaysSkipDrawablesThatAreNotGround)
{
    // A tile set whose rocks are scenery, not ground.
    std::shared_ptr<Drawable> rocks;
    ASSERT_TRUE(tileSet->findDrawable("rocks", rocks));
    // The drawable found in the tile set is changed in place, and this has to happen before the
    // build, which makes the pieces from that tile set.
    rocks->setRenderType(RenderNormal);
    auto terrain = build({{{0, 0}, "rocks", 0, 1}, {{1, 1}, "grass", 0, 1}});
    const Vector2 centre = terrain->transform.hexToWorld({0, 0});
    HexCoord hex;
    EXPECT_FALSE(terrain->hexAtRay(at(centre, 50.0f), {0, -1, 0}, hex));
    EXPECT_EQ(terrain->groundHeight(centre, false), 0.0f);
    // The two flags work in opposite senses. For groundHeight, true also counts drawables that are
    // not ground, which gives the level 1 height of 4, while false skips them and falls back to 0.
    // For groundHitByRay below, true restricts the ray to ground and false accepts the rocks.
    EXPECT_NEAR(terrain->groundHeight(centre, true), 4.0f, 1e-3f);
    Vector3 point;
    Vector3 normal;
    ASSERT_TRUE(terrain->groundHitByRay(at(centre, 50.0f), {0, -1, 0}, point, normal, false));
    EXPECT_TRUE(near(point, at(centre, 4.0f), 1e-3f));
    EXPECT_FALSE(terrain->groundHitByRay(at(centre, 50.0f), {0, -1, 0}, point, normal, true));
}

TEST_F(HexTerrainTest, OverlaysCoverTheHexesTheirSizeReaches)
{
    auto terrain = flower({2, 2});
    const Vector2 centre = terrain->transform.hexToWorld({2, 2});
    struct Case {
        float size;
        size_t covered;
    };
    // The size acts as a diameter when hexes are chosen. At 10 it reaches 5 units, just to the
    // sides shared with the neighbours, and covers one hex; at 12 it reaches 6, past those sides,
    // and covers all seven. The corners of the square texture are not counted, or size 10 would
    // touch neighbours as well.
    for (const Case c : {Case{10.0f, 1u}, Case{12.0f, 7u}}) {
        const int id = terrain->addOverlay(centre, "placementhex.png", c.size);
        ASSERT_NE(id, 0);
        EXPECT_EQ(terrain->overlays.at(id)->covered.size(), c.covered) << c.size;
    }
    EXPECT_EQ(terrain->addOverlay({900, 900}, "placementhex.png", 10.0f), 0);
    // The refused overlay used up no id: two were added, so 3 is next. Ids start at 1, which
    // leaves 0 free to mean that nothing was added.
    EXPECT_EQ(terrain->nextOverlayId, 3);

    // The texture spans size × size around the point, u along x and v towards -z.
    const int shadow = terrain->addShadow(centre + Vector2{1, 1}, 8.0f);
    // This reference is read again after the moves below, which works because moveOverlay changes
    // the overlay in place and does not replace it.
    const TerrainOverlay& overlay = *terrain->overlays.at(shadow);
    EXPECT_EQ(overlay.renderType, RenderShadow);
    EXPECT_EQ(textureOf(overlay.material), "shadow.tga");
    const Vector3 p = at(centre + Vector2{1, 1});
    EXPECT_TRUE(near(overlay.textureMatrix.transformPoint(p), {0.5f, 0.0f, 0.5f}));
    EXPECT_TRUE(near(overlay.textureMatrix.transformPoint(p + Vector3{4, 0, 0}), {1.0f, 0.0f, 0.5f}));
    // Going 4 units towards +z is half of size 8, so v falls from 0.5 to 0.
    EXPECT_TRUE(near(overlay.textureMatrix.transformPoint(p + Vector3{0, 0, 4}), {0.5f, 0.0f, 0.0f}));

    // Moved far away it keeps its id and covers nothing; moved back it covers again.
    terrain->moveOverlay(shadow, {900, 900});
    ASSERT_TRUE(terrain->overlays.contains(shadow));
    EXPECT_TRUE(terrain->overlays.at(shadow)->covered.empty());
    terrain->moveOverlay(shadow, centre);
    EXPECT_EQ(terrain->overlays.at(shadow)->covered.size(), 1u);
    EXPECT_TRUE(near(overlay.textureMatrix.transformPoint(at(centre)), {0.5f, 0.0f, 0.5f}));
    // Moving or removing an id that does not exist is silently ignored; 99 was never handed out.
    terrain->moveOverlay(99, centre);
    terrain->removeOverlay(shadow);
    terrain->removeOverlay(99);
    EXPECT_FALSE(terrain->overlays.contains(shadow));
}

TEST_F(HexTerrainTest, TheSelectionRingTurnsAndStaysInItsRange)
{
    auto terrain = flower();
    const int id = terrain->addSelection({0, 0});
    ASSERT_NE(id, 0);
    const TerrainOverlay& ring = *terrain->overlays.at(id);
    EXPECT_EQ(ring.renderType, RenderMarker);
    EXPECT_EQ(ring.size, 10.0f);
    EXPECT_EQ(textureOf(ring.material), "selected.tga");
    DynamicObject::Spawned spawned;
    EXPECT_TRUE(terrain->update(2.0f, spawned));
    // The ring turns at a quarter radian a second, so two seconds give 0.5.
    EXPECT_NEAR(ring.angle, 0.5f, 1e-5f);
    // The point 5 units along +x from the centre turns with the ring about the texture centre.
    const Vector3 turned = ring.textureMatrix.transformPoint({5, 0, 0});
    // In numbers, the point that lay at (1, 0.5) before the turn is now at about (0.939, 0.260).
    EXPECT_TRUE(near(turned, {0.5f + 0.5f * std::cos(0.5f), 0.0f, 0.5f - 0.5f * std::sin(0.5f)}, 1e-4f));
    // The 170 seconds go far past a full turn, so the angle must wrap. The range is half open: -pi
    // is allowed, pi is not.
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(terrain->update(1.7f, spawned));
        EXPECT_GE(ring.angle, -pi);
        EXPECT_LT(ring.angle, pi);
    }
    // The unwrapped angle is 0.5 + 42.5 = 43 radians, and seven full turns less leave about -0.98.
    // std::remainder drops whole turns from the difference, so the check holds whichever turn the
    // angle was wrapped to, and the tolerance allows for rounding summed over 100 steps.
    EXPECT_NEAR(std::remainder(ring.angle - (0.5f + 0.25f * 170.0f), 2.0f * pi), 0.0f, 1e-3f);
}

TEST_F(HexTerrainTest, ATurningRingIsDrawnInWholeStepsWhileItsAngleTurnsSmoothly)
{
    auto terrain = flower();
    const int id = terrain->addSelection({0, 0});
    ASSERT_NE(id, 0);
    const TerrainOverlay& ring = *terrain->overlays.at(id);
    DynamicObject::Spawned spawned;
    // Half a radian is ten whole steps.
    ASSERT_TRUE(terrain->update(2.0f, spawned));
    const Matrix43 atStep = ring.textureMatrix;
    // A frame later the ring has turned, but less than half a step: the same picture.
    ASSERT_TRUE(terrain->update(1.0f / 60.0f, spawned));
    // The stored angle is now about 0.5042. Only the drawn angle is snapped to a step; if the
    // stored one were snapped as well, short frames would lose their turn and the ring could stand
    // still.
    EXPECT_NEAR(ring.angle, 0.5f + 0.25f / 60.0f, 1e-5f);
    // Compared exactly, not nearly: between two steps the matrix must not change at all.
    EXPECT_EQ(ring.textureMatrix, atStep);
    // A step's time later it is drawn at the next step.
    ASSERT_TRUE(terrain->update(HexTerrain::drawnSpinStep / HexTerrain::selectionSpin, spawned));
    EXPECT_NE(ring.textureMatrix, atStep);
    const float next = 0.5f + HexTerrain::drawnSpinStep;
    const Vector3 turned = ring.textureMatrix.transformPoint({5, 0, 0});
    EXPECT_TRUE(near(turned, {0.5f + 0.5f * std::cos(next), 0.0f, 0.5f - 0.5f * std::sin(next)}, 1e-4f));
}

TEST_F(HexTerrainTest, PlacementHexesReplaceTheListedOverlays)
{
    auto terrain = field(3, 3);
    std::vector<int> ids;
    terrain->showPlacementHexes(ids, {{0, 0}, {7, 7}, {2, 1}});
    ASSERT_EQ(ids.size(), 3u);
    // The ids stay in line with the hexes asked for. (7, 7) lies outside the 3 × 3 field, so its
    // place holds 0 and is not dropped.
    EXPECT_EQ(ids[1], 0);
    for (const int id : {ids[0], ids[2]}) {
        ASSERT_TRUE(terrain->overlays.contains(id));
        EXPECT_EQ(textureOf(terrain->overlays.at(id)->material), "placementhex.png");
        EXPECT_EQ(terrain->overlays.at(id)->size, 10.0f);
        EXPECT_EQ(terrain->overlays.at(id)->covered.size(), 1u);
    }
    const std::vector<int> first = ids;
    // The vector is the caller's only record of the old overlays: the call removes those listed in
    // it, passes over the 0, and then fills it with the new ids. Handing in a different vector
    // would leave the old hexes on the terrain.
    terrain->showPlacementHexes(ids, {{1, 1}});
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_FALSE(terrain->overlays.contains(first[0]));
    // One overlay in total shows that the old third one went too, not just the first.
    EXPECT_EQ(terrain->overlays.size(), 1u);
    terrain->clearPlacementHexes(ids);
    EXPECT_TRUE(ids.empty());
    EXPECT_TRUE(terrain->overlays.empty());
}

// Where a point of the hex lands in the arrows atlas (pixels).
Vector2 atlasPixel(const Matrix43& m, const Vector3& p)
{
    const Vector3 t = m.transformPoint(p);
    // The atlas is 512 pixels square, and the matrix delivers u in x and v in z.
    return {t.x * 512.0f, t.z * 512.0f};
}

TEST_F(HexTerrainTest, PathArrowsTurnWithTheirDirections)
{
    auto terrain = field(5, 5);
    // In every cell the path leaves towards the upper right of the picture (60° above +x) and
    // comes in from the lower left: 47 pixels from the centre at the middle of a hex side.
    const Vector2 out{47.0f * 0.5f, -47.0f * 0.8660254f};
    const HexCoord centre{2, 2};
    const Vector2 c = terrain->transform.hexToWorld(centre);
    for (int d = 0; d < HexCoord::directionCount; ++d) {
        const HexCoord next = centre.neighbour(d);
        // A new path starts hidden, which is why its arrows are looked up in hiddenPaths. The
        // paths of earlier rounds stay there under their own ids.
        const int id = terrain->showPath({centre, next}, 13);
        ASSERT_NE(id, 0) << d;
        const TerrainPath& path = terrain->hiddenPaths.at(id);
        ASSERT_EQ(path.arrows.size(), 2u);
        const Vector2 n = terrain->transform.hexToWorld(next);
        // The middle of the side shared by both hexes. The start arrow leaves through it and the
        // end arrow enters through it, so one world point serves for both, at (76.5, 18.3) in the
        // start cell and (131.5, 99.7) in the end cell.
        const Vector3 side = at((c + n) * 0.5f);
        // The start arrow, turned by the out-direction.
        EXPECT_TRUE(near(atlasPixel(path.arrows[0].textureMatrix, at(c)), {53, 59}, 1e-2f)) << d;
        EXPECT_TRUE(near(atlasPixel(path.arrows[0].textureMatrix, side), Vector2{53, 59} + out, 1e-2f)) << d;
        // The end arrow, turned by the opposite of the in-direction: it comes in from the side
        // facing the start.
        EXPECT_TRUE(near(atlasPixel(path.arrows[1].textureMatrix, at(n)), {155, 59}, 1e-2f)) << d;
        // Minus here, as the path enters the end cell from the lower left where it left the start
        // cell at the upper right.
        EXPECT_TRUE(near(atlasPixel(path.arrows[1].textureMatrix, side), Vector2{155, 59} - out, 1e-2f)) << d;
        EXPECT_EQ(path.arrows[0].piece, terrain->pieces.at(centre).get());
        EXPECT_EQ(textureOf(path.arrows[0].material), "arrows.png");
    }
    // Straight on, and the turns by the table of cells.
    struct Turn {
        int turn;
        Vector2 cell;
    };
    for (const Turn t : {Turn{0, {258, 59}}, Turn{1, {361, 59}}, Turn{2, {104, 148}}, Turn{-1, {310, 148}},
                         Turn{-2, {207, 148}}}) {
        // Direction 5 is opposite to 2, so coming from neighbour 5 means moving in direction 2,
        // and turn 0 goes straight on. Turns -2 to 2 leave by directions 0 to 4; the only one left
        // out is 5, straight back.
        const HexCoord before = centre.neighbour(5);
        const HexCoord after = centre.neighbour(2 + t.turn);
        const int id = terrain->showPath({before, centre, after}, 0);
        ASSERT_NE(id, 0) << t.turn;
        // Three hexes give three arrows, and index 1 belongs to the hex that is passed through.
        const Matrix43& middle = terrain->hiddenPaths.at(id).arrows[1].textureMatrix;
        EXPECT_TRUE(near(atlasPixel(middle, at(c)), t.cell, 1e-2f)) << t.turn;
        // It comes in from the lower left of its cell.
        const Vector3 inSide = at((c + terrain->transform.hexToWorld(before)) * 0.5f);
        EXPECT_TRUE(near(atlasPixel(middle, inSide), t.cell - out, 1e-2f)) << t.turn;
    }

    // A path needs at least two hexes, and each must be a neighbour of the one before; otherwise
    // no id is given out and the result is 0.
    EXPECT_EQ(terrain->showPath({centre}, 0), 0);
    EXPECT_EQ(terrain->showPath({}, 0), 0);
    EXPECT_EQ(terrain->showPath({{0, 0}, {0, 1}, {2, 2}}, 0), 0) << "a gap";
}

TEST_F(HexTerrainTest, ShownPathsCarryTheirEndIcon)
{
    auto terrain = field(4, 4);
    const int id = terrain->showPath({{0, 0}, {0, 1}, {1, 2}}, 5);
    ASSERT_NE(id, 0);
    // The icon overlay is made when the path is shown, not when it is created.
    EXPECT_TRUE(terrain->overlays.empty());
    ASSERT_TRUE(terrain->setPathVisible(id, true));
    // Showing moves the path from hiddenPaths to shownPaths, so a second call finds nothing to
    // move and returns false.
    EXPECT_FALSE(terrain->setPathVisible(id, true)) << "no longer hidden";
    ASSERT_TRUE(terrain->shownPaths.contains(id));
    const int icon = terrain->shownPaths.at(id).iconOverlayId;
    ASSERT_TRUE(terrain->overlays.contains(icon));
    const TerrainOverlay& overlay = *terrain->overlays.at(icon);
    EXPECT_EQ(overlay.renderType, RenderWater);
    EXPECT_EQ(overlay.size, 8.0f);
    EXPECT_EQ(textureOf(overlay.material), "ui.tga");
    // The icon sits on the last hex and shows the 64 × 64 cell at (5 × 64 + 3, 958) of 1024.
    const Vector3 last = at(terrain->transform.hexToWorld({1, 2}));
    // The offset is (-4, 0, +4), half of size 8 to the left and towards +z, where v is smallest.
    // It meets the cell's upper left pixel, 5 × 64 + 3 = 323; the opposite corner below is 64
    // pixels further both ways, at (387, 1022).
    EXPECT_TRUE(near(overlay.textureMatrix.transformPoint(last - Vector3{4, 0, -4}) * 1024.0f, {323, 0, 958}, 1e-2f));
    EXPECT_TRUE(near(overlay.textureMatrix.transformPoint(last + Vector3{4, 0, -4}) * 1024.0f, {387, 0, 1022}, 1e-2f));

    ASSERT_TRUE(terrain->setPathVisible(id, false));
    // Hiding removes the icon overlay but keeps the path and its id, and showing the path again
    // makes a new icon.
    EXPECT_FALSE(terrain->overlays.contains(icon));
    EXPECT_TRUE(terrain->hiddenPaths.contains(id));
    ASSERT_TRUE(terrain->setPathVisible(id, true));
    ASSERT_TRUE(terrain->removePath(id));
    EXPECT_TRUE(terrain->overlays.empty()) << "removing a shown path removes its icon";
    EXPECT_FALSE(terrain->removePath(id));

    // Icon 13 shows no icon, yet the path is shown.
    const int plain = terrain->showPath({{0, 0}, {1, 1}}, 13);
    EXPECT_TRUE(terrain->setPathVisible(plain, true));
    EXPECT_TRUE(terrain->shownPaths.contains(plain));
    EXPECT_TRUE(terrain->overlays.empty());
    // Two paths were made, so 3 is next; showing, hiding and removing them uses no path ids.
    EXPECT_EQ(terrain->nextPathId, 3);
}

TEST_F(HexTerrainTest, DrawingSubmitsPiecesProjectionsAndTheGrid)
{
    auto terrain = field(2, 2);
    const int shadow = terrain->addShadow(terrain->transform.hexToWorld({0, 0}), 12.0f);
    const int path = terrain->showPath({{0, 0}, {1, 1}}, 13);
    ASSERT_TRUE(terrain->setPathVisible(path, true));
    const TerrainOverlay& overlay = *terrain->overlays.at(shadow);
    // Hexes (0, 1), (1, 0) and (1, 1) all have centres 10 away from (0, 0), and size 12 reaches
    // past the shared sides, so the whole 2 × 2 field is covered.
    ASSERT_EQ(overlay.covered.size(), 4u) << "the hex and its three neighbours";
    struct Seen {
        int layer;
        Effect* effect;
        Matrix43 texture;
    };
    auto draw = [&] {
        Renderer renderer;
        terrain->draw(renderer);
        std::vector<Seen> seen;
        // The fields are copied out because the renderer, and the frame it holds, ends with this
        // lambda.
        for (const DrawItem* item : renderer.frameItems())
            seen.push_back({item->layer, item->effect, item->textureTransform});
        // Drawing sets the layer and material for its projections, and both must be reset by the
        // time it returns, or whatever is drawn next with this renderer would inherit them.
        EXPECT_FALSE(renderer.layerLocked);
        EXPECT_EQ(renderer.materialOverride, nullptr);
        return seen;
    };
    const std::vector<Seen> seen = draw();
    // Four pieces, two arrows, four covered pieces, the grid.
    ASSERT_EQ(seen.size(), 11u) << trace();
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(seen[i].layer, RenderTerrain);
    const TerrainPath& shown = terrain->shownPaths.at(path);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(seen[4 + i].layer, RenderPath);
        EXPECT_EQ(seen[4 + i].effect, shown.arrows[i].material);
        EXPECT_EQ(seen[4 + i].texture, shown.arrows[i].textureMatrix);
    }
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(seen[6 + i].layer, RenderShadow);
        EXPECT_EQ(seen[6 + i].effect, overlay.material);
        EXPECT_EQ(seen[6 + i].texture, overlay.textureMatrix);
    }
    // The identity shows that the shadow's projection does not carry over to the lines drawn after
    // it.
    EXPECT_EQ(seen[10].texture, Matrix43::identity()) << "the grid";

    terrain->setGridVisible(false);
    EXPECT_EQ(draw().size(), 10u);
}

TEST_F(HexTerrainTest, RebuildingLaysOverlaysAndPathsOntoTheNewPieces)
{
    auto terrain = field(3, 3);
    const int overlay = terrain->addOverlay(terrain->transform.hexToWorld({1, 1}), "placementhex.png", 10.0f);
    const int path = terrain->showPath({{0, 0}, {1, 1}}, 13);
    ASSERT_TRUE(terrain->setPathVisible(path, true));
    HexMap map;
    // The column x = 0 becomes lava, which the tile set lacks, so (0, 0) loses its piece while (1,
    // 1) changes from one piece to another.
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            map.hexes[{x, y}].tile = x == 0 ? "lava" : "water";
    terrain->buildFromMap(map);
    // (0, 0) has no piece any more; (1, 1) has a new one.
    ASSERT_EQ(terrain->overlays.at(overlay)->covered.size(), 1u);
    // Compared by address: the build replaces the pieces, so an overlay or arrow that kept its old
    // pointer would refer to a destroyed piece.
    EXPECT_EQ(terrain->overlays.at(overlay)->covered[0], terrain->pieces.at({1, 1}).get());
    const TerrainPath& shown = terrain->shownPaths.at(path);
    // An arrow whose hex is gone stays in the path with a null piece, so code that uses arrows
    // must expect null. The path itself remains shown under its id.
    EXPECT_EQ(shown.arrows[0].piece, nullptr);
    EXPECT_EQ(shown.arrows[1].piece, terrain->pieces.at({1, 1}).get());
}

TEST_F(HexTerrainTest, TheBundledMapsBuildFromTheBundledTileSet)
{
    BundledData bundled;
    ASSERT_TRUE(bundled.ok());
    // The library is one shared instance, so it is emptied before the shipped tile sets load and
    // again at the end, which keeps visuals from passing between tests.
    VisualLibrary::instance()->clear();
    for (const char* name : {"crossroads", "duel", "outpost"}) {
        std::shared_ptr<HexMap> map;
        ASSERT_TRUE(HexMap::load(name, map)) << name;
        ASSERT_TRUE(map->tileSet);
        std::shared_ptr<Visual> tiles;
        ASSERT_TRUE(VisualLibrary::instance()->getVisual(map->tileSet->visual, tiles)) << map->tileSet->visual;
        HexTerrain terrain;
        // The visual has to be set before the build, which looks up the tiles by name in it.
        terrain.setVisual(tiles);
        terrain.buildFromMap(*map);
        // Equal counts mean that no hex was dropped for an unknown tile.
        EXPECT_EQ(terrain.pieces.size(), map->hexes.size()) << name;
        // Scenery is left out of these height queries, so a shipped tile that is not marked as
        // ground would give 0 and fail on a raised hex.
        for (const auto& [hex, mapHex] : map->hexes)
            EXPECT_NEAR(terrain.groundHeight(terrain.transform.hexToWorld(hex), false), 4.0f * static_cast<float>(mapHex.height),
                        1e-3f)
                << name;
    }
    EXPECT_EQ(trace().find("not found"), std::string::npos) << trace();
    VisualLibrary::instance()->clear();
}

} // namespace
} // namespace vx::test
