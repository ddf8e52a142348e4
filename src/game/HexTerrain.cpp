/*
 * Builds the hex ground from a map, draws it, finds where rays meet it, and projects path arrows,
 * shadows, rings and icons onto it. A hex's piece is cut out of one shared visual; a projection
 * has no geometry of its own but redraws the pieces it covers with a material and a matrix from
 * world position to texture coordinates. Projections hold plain pointers to pieces, so replacing
 * pieces has to be followed by relinkProjections before the next draw, as buildFromMap does. Paths
 * move between a hidden and a shown map. Ids name paths and overlays; 0 means none.
 */
#include "game/HexTerrain.h"

#include "brask/Assert.h"
#include "brask/Camera.h"
#include "brask/Trace.h"
#include "graphics/AnimationController.h"
#include "graphics/Lines.h"
#include "graphics/Renderer.h"
#include "graphics/Visual.h"
#include "graphics/materials/TerrainProjDef.h"
#include "world/HexMap.h"
#include "world/MapHex.h"
#include "world/TileSet.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace vx {

namespace {

constexpr float pi = std::numbers::pi_v<float>;
// The arrows atlas: 512 pixels square, cells 94 pixels wide addressed by their centres.
constexpr float arrowAtlasSize = 512.0f;
constexpr float arrowCellSize = 94.0f;
constexpr float iconCellSize = 64.0f;
constexpr float iconAtlasSize = 1024.0f;
constexpr float iconRow = 958.0f;
constexpr float iconSize = 8.0f;
constexpr float selectionSize = 10.0f;
constexpr float placementSize = 10.0f;
// A neighbour is covered when the overlay's edge comes nearer than this to its centre.
constexpr float coverReach = 5.0f;
constexpr float coverMargin = 1e-3f;

Matrix43 translation(float x, float y, float z)
{
    Matrix43 m;
    m.setTranslation({x, y, z});
    return m;
}

Matrix43 scaling(float x, float y, float z)
{
    Matrix43 m;
    m.m[0][0] = x;
    m.m[1][1] = y;
    m.m[2][2] = z;
    return m;
}

Matrix43 rotationY(float angle)
{
    Matrix43 m;
    m.setRotationY(angle);
    return m;
}

Effect* projectedMaterial(const std::string& texture)
{
    TerrainProjDef definition(texture);
    return definition.getMaterial();
}

// The % of C++ keeps the sign of the value: for -2 and 6 it gives -2, and adding the modulus
// before a second % brings that to 4.
int positiveModulo(int value, int modulus)
{
    return ((value % modulus) + modulus) % modulus;
}

// The centre of the arrows atlas cell and its turn in 60 degree steps, for an arrow entered from
// `in` and left towards `out` (-1: none).
void arrowCell(int in, int out, float& cellX, float& cellY, int& rotation)
{
    // Holds for the end arrow and the turns; the start arrow below has no side it came from and
    // takes its turn from `out` instead.
    rotation = HexCoord::opposite(in < 0 ? 0 : in);
    if (out < 0) {
        cellX = 155.0f;
        cellY = 59.0f;
        return;
    }
    if (in < 0) {
        cellX = 53.0f;
        cellY = 59.0f;
        rotation = out;
        return;
    }
    // c and d add up to 6 unless both are 0, so the smaller is at most 3 and the tables need no
    // more entries. From side 0 to side 3 both are 3 and byC[3] is taken; from 0 to 5, c is 5 and
    // d is 1, so byD[1] is taken.
    const int c = positiveModulo(out - in, HexCoord::directionCount);
    const int d = positiveModulo(in - out, HexCoord::directionCount);
    struct Cell {
        float x;
        float y;
    };
    // Turning one way by c steps, the other way by d steps.
    static constexpr Cell byC[4] = {{413.0f, 148.0f}, {207.0f, 148.0f}, {310.0f, 148.0f}, {258.0f, 59.0f}};
    static constexpr Cell byD[3] = {{413.0f, 148.0f}, {104.0f, 148.0f}, {361.0f, 59.0f}};
    const Cell cell = c <= d ? byC[c] : byD[d];
    cellX = cell.x;
    cellY = cell.y;
}

} // namespace

// Corners relative to a hex centre, going round in order so that neighbours in the array share an
// edge; y holds world z. With a hexSize of 10, the two points on the z axis lie 5.77 from the
// centre and the other four at x = 5 or -5, z = 2.89 or -2.89.
HexTerrain::HexTerrain()
{
    const float a = 0.5f / std::cos(pi / 6.0f) * hexSize;
    const float b = std::tan(pi / 6.0f) * 0.5f * hexSize;
    const float half = hexSize * 0.5f;
    cornerOffsets = {Vector2{0.0f, a}, Vector2{half, b}, Vector2{half, -b},
                     Vector2{0.0f, -a}, Vector2{-half, -b}, Vector2{-half, b}};
}

HexTerrain::~HexTerrain() = default;

// Replaces the piece of a hex named in the map and leaves pieces on other hexes standing. The grid
// and the projections come last because both are derived from the finished pieces.
void HexTerrain::buildFromMap(const HexMap& map)
{
    // New pieces may take the addresses of old ones: a kept picture of them is no longer theirs.
    Renderer::instance()->forgetKeptGround();
    for (const auto& [hex, mapHex] : map.hexes)
        addPiece(hex, mapHex);
    for (const auto& [hex, piece] : pieces)
        piece->visual->update(0.0f);
    rebuildGrid();
    relinkProjections();
}

// Finds the pieces again by position: overlays through their point, arrows through their hex. An
// overlay left with no piece keeps its id and draws nothing; an arrow whose hex has none gets
// null, which draw skips.
void HexTerrain::relinkProjections()
{
    for (auto& [id, overlay] : overlays)
        coverOverlay(*overlay, overlay->point);
    for (auto* paths : {&shownPaths, &hiddenPaths}) {
        for (auto& [id, path] : *paths) {
            for (PathArrow& arrow : path.arrows) {
                const auto found = pieces.find(arrow.hex);
                arrow.piece = found != pieces.end() ? found->second.get() : nullptr;
            }
        }
    }
}

bool HexTerrain::addPiece(const HexCoord& hex, const MapHex& mapHex)
{
    // The old piece goes before anything can fail, so a tile that cannot be built leaves the hex
    // empty rather than showing its former tile.
    pieces.erase(hex);
    if (!visual()) {
        Trace::print("tile %s not found in visual", mapHex.tile.c_str());
        return false;
    }
    auto piece = std::make_unique<TerrainPiece>();
    if (!Visual::extractBone(mapHex.tile, *visual(), piece->visual)) {
        Trace::print("tile %s not found in visual", mapHex.tile.c_str());
        return false;
    }
    piece->hex = hex;
    if (!placePiece(*piece, mapHex.tile, mapHex))
        return false;
    piece->visual->update(0.0f);
    pieces.emplace(hex, std::move(piece));
    return true;
}

bool HexTerrain::placePiece(TerrainPiece& piece, const std::string& tile, const MapHex& mapHex)
{
    const auto& controller = visual()->controller();
    int boneId = 0;
    Matrix43 bone;
    if (!controller || !controller->boneIdByName(tile, boneId) || !controller->getBoneTransform(boneId, bone)) {
        // Placing it with a transform never read would put the tile anywhere: the hex stays
        // without a piece, as for a tile without a node.
        ASSERT(false, "bone not found for hex node");
        return false;
    }
    const Vector2 centre = transform.hexToWorld(piece.hex);
    piece.position = {centre.x, static_cast<float>(mapHex.height) * heightScale, centre.y};
    piece.orientation = mapHex.orientation;
    // Sixty degrees per orientation step on top of a fixed thirty: orientation 1 gives 90 degrees.
    const float angle = pi / 3.0f * static_cast<float>(mapHex.orientation) + pi / 6.0f;
    const auto pose = [&](float upright) {
        // Factors apply from left to right. The inverse bone transform first takes the tile from
        // its place in the shared visual to the origin, so that scaling and turning happen about
        // the tile itself and the translation to the hex comes last.
        piece.world = Matrix43::invert(bone) * scaling(pieceScale, pieceScale * upright, pieceScale) *
                      rotationY(angle) * translation(piece.position.x, piece.position.y, piece.position.z);
        piece.visual->updateBones(piece.world);
        piece.visual->update(0.0f);
    };
    pose(1.0f);
    // A raised tile stands on the ground: its slab reaches down to height 0, or the void under it
    // shows black beside it. The top stays where it is.
    const float bottom = piece.visual->bounds().min.y;
    // Measured after the plain pose, as the bounds depend on it. Stretching is about the piece's
    // origin at position.y, which is why that level does not move: with an origin at 4 and a
    // bottom at 1, the factor 4 / 3 makes the 3 units below the origin into 4. A bottom at or
    // below 0 already reaches the ground.
    if (piece.position.y > 0.0f && bottom > 0.0f && bottom < piece.position.y)
        pose(piece.position.y / (piece.position.y - bottom));
    return true;
}

void HexTerrain::rebuildGrid()
{
    gridLines = std::make_shared<Lines>();
    const Vector4 green{0.2f, 0.8f, 0.2f, 1.0f};
    for (const auto& [hex, piece] : pieces) {
        const Vector3& p = piece->position;
        for (size_t i = 0; i < cornerOffsets.size(); ++i) {
            const Vector2& from = cornerOffsets[i];
            // The modulo closes the ring from the last corner to the first. Neighbouring hexes
            // both add their shared edge, each at its own height.
            const Vector2& to = cornerOffsets[(i + 1) % cornerOffsets.size()];
            gridLines->segments.push_back({{p.x + from.x, p.y + gridLift, p.z + from.y},
                                           {p.x + to.x, p.y + gridLift, p.z + to.y},
                                           green});
        }
    }
    gridLines->dirty = true;
}

// The squared distance to the camera: it orders pieces just as the distance would, without a
// square root. Without a camera all get 0.
float HexTerrain::depthOf(const Vector3& position) const
{
    if (!camera)
        return 0.0f;
    const Vector3 d = position - camera->position();
    return dot(d, d);
}

void HexTerrain::draw(Renderer& renderer)
{
    for (const auto& [hex, piece] : pieces) {
        // The sphere sits at height 0 whatever the height of the piece, so cullRadius has to leave
        // room for raised tiles. Without a camera nothing is culled.
        if (camera && !sphereInFrustum({piece->position.x, 0.0f, piece->position.z}, cullRadius, camera->frustum()))
            continue;
        renderer.worldTransform = piece->world;
        piece->visual->draw(renderer, depthOf(piece->position));
    }
    // A layer the caller locked (a pass of its own) wins over the projections' own.
    const bool lockLayer = !renderer.layerLocked;
    for (const auto& [id, path] : shownPaths) {
        for (const PathArrow& arrow : path.arrows) {
            if (!arrow.piece)
                continue;
            renderer.textureTransform = arrow.textureMatrix;
            renderer.materialOverride = arrow.material;
            drawCovered(renderer, *arrow.piece, RenderPath, lockLayer);
        }
    }
    for (const auto& [id, overlay] : overlays) {
        renderer.textureTransform = overlay->textureMatrix;
        renderer.materialOverride = overlay->material;
        // A turning marker changes by itself, over its pieces alone.
        renderer.changingItems = overlay->spinSpeed != 0.0f;
        for (const TerrainPiece* piece : overlay->covered)
            drawCovered(renderer, *piece, overlay->renderType, lockLayer);
    }
    renderer.changingItems = false;
    // The renderer is shared with whatever draws next: an override, layer lock or texture matrix
    // left set here would carry over to it. The lock is released only if it was taken here.
    renderer.materialOverride = nullptr;
    if (lockLayer)
        renderer.layerLocked = false;
    renderer.textureTransform = Matrix43::identity();
    if (gridVisible && gridLines) {
        renderer.worldTransform = Matrix43::identity();
        gridLines->submit(renderer, 0.0f);
        // Gives the renderer a share in the lines, so that a rebuildGrid putting new ones in their
        // place does not free those just submitted.
        renderer.heldObjects.push_back(gridLines);
    }
}

void HexTerrain::drawCovered(Renderer& renderer, const TerrainPiece& piece, int renderType, bool setLayer)
{
    if (setLayer) {
        renderer.currentLayer = renderType;
        renderer.layerLocked = true;
    }
    renderer.worldTransform = piece.world;
    piece.visual->drawTerrain(renderer, depthOf(piece.position));
}

bool HexTerrain::update(float dt, Spawned&)
{
    for (auto& [id, overlay] : overlays) {
        if (overlay->renderType != RenderMarker)
            continue;
        // Wraps the angle into -pi up to pi, so that it does not grow and lose precision: 3.1 plus
        // a step of 0.1 becomes about -3.08. The added pi shifts the range to start at 0 for the
        // floor and is taken off again at the end.
        const float turned = overlay->angle + overlay->spinSpeed * dt + pi;
        overlay->angle = turned - std::floor(turned / (2.0f * pi)) * 2.0f * pi - pi;
        // Only the drawn angle is rounded to whole steps. The exact one is kept in the overlay, or
        // turns smaller than half a step would be rounded away at every update and the marker
        // would stand still.
        const float drawn = std::round(overlay->angle / drawnSpinStep) * drawnSpinStep;
        // The turn stands before the shift by 0.5, while the overlay's point is still the origin;
        // after it, the picture would swing round its corner.
        overlay->textureMatrix = translation(-overlay->point.x, 0.0f, -overlay->point.y) *
                                 scaling(1.0f / overlay->size, 1.0f / overlay->size, -1.0f / overlay->size) *
                                 rotationY(drawn) * translation(0.5f, 0.0f, 0.5f) * overlay->cell;
    }
    return true;
}

// Tests all pieces and keeps the nearest hit, since a slanted ray can pass through several. out is
// written only when something is hit.
bool HexTerrain::hexAtRay(const Vector3& origin, const Vector3& direction, HexCoord& out)
{
    float best = std::numeric_limits<float>::max();
    bool found = false;
    for (const auto& [hex, piece] : pieces) {
        Vector3 point;
        Vector3 normal;
        if (!piece->visual->intersectRay(origin, direction, point, normal, Visual::pickTerrain))
            continue;
        const float distance = (point - origin).length();
        if (distance < best) {
            best = distance;
            out = hex;
            found = true;
        }
    }
    return found;
}

// Stops at the first piece hit in the order of the map, which need not be the nearest along a
// slanted ray; hexAtRay is the one that compares distances. A ray with an origin that is not
// finite skips the bounds shortcut and goes to the visual's test.
bool HexTerrain::groundHitByRay(const Vector3& origin, const Vector3& direction, Vector3& point, Vector3& normal,
                                bool pickableOnly)
{
    const int mask = pickableOnly ? Visual::pickTerrain : Visual::pickAll;
    // A vertical ray (every ground height) can only hit a piece whose bounds hold its point in
    // x and z: the others are passed over here rather than one by one in the visual's own test,
    // with the same answer.
    const bool vertical =
        direction.x == 0.0f && direction.z == 0.0f && std::isfinite(origin.x) && std::isfinite(origin.z);
    for (const auto& [hex, piece] : pieces) {
        if (vertical) {
            const BoundingBox& box = piece->visual->bounds();
            if (origin.x < box.min.x || origin.x > box.max.x || origin.z < box.min.z || origin.z > box.max.z)
                continue;
        }
        if (piece->visual->intersectRay(origin, direction, point, normal, mask))
            return true;
    }
    return false;
}

void HexTerrain::tintHex(const HexCoord& hex, bool on)
{
    const auto found = pieces.find(hex);
    if (found != pieces.end())
        found->second->visual->setTinted(on);
}

void HexTerrain::dimHex(const HexCoord& hex, bool on)
{
    const auto found = pieces.find(hex);
    if (found != pieces.end())
        found->second->visual->setDimmed(on);
}

void HexTerrain::dimAllHexes(bool on)
{
    for (const auto& [hex, piece] : pieces)
        piece->visual->setDimmed(on);
}

// Drops a ray from height 100, so ground to be found has to lie below that. Where nothing is hit
// the answer is 0, the same as for ground at height 0. Note the turned flag: allDrawables asks for
// the hit test without pickableOnly.
float HexTerrain::groundHeight(const Vector2& point, bool allDrawables)
{
    Vector3 hit;
    Vector3 normal;
    if (!groundHitByRay({point.x, 100.0f, point.y}, {0.0f, -1.0f, 0.0f}, hit, normal, !allDrawables))
        return 0.0f;
    return hit.y;
}

// The convex hull of all hex corners seen from above, with y holding world z. Gaps and bays in the
// map are therefore inside the outline. Fewer than three corners, as with no pieces, come back as
// they are.
std::vector<Vector2> HexTerrain::outline() const
{
    std::vector<Vector2> corners;
    corners.reserve(pieces.size() * cornerOffsets.size());
    for (const auto& [hex, piece] : pieces)
        for (const Vector2& corner : cornerOffsets)
            corners.push_back({piece->position.x + corner.x, piece->position.z + corner.y});
    std::sort(corners.begin(), corners.end(),
        [](const Vector2& a, const Vector2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (corners.size() < 3)
        return corners;
    // Andrew's monotone chain: the lower chain, then the upper, each turning left only.
    const auto turn = [](const Vector2& o, const Vector2& a, const Vector2& b) {
        // Twice the signed area of the triangle: above 0 for a left turn, 0 for points on a line.
        // As the loops drop points at 0 too, repeated corners and those midway along a straight
        // edge vanish: of (0,0), (1,0), (2,0) the middle one goes.
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<Vector2> hull(corners.size() * 2);
    size_t count = 0;
    for (const Vector2& c : corners) {
        while (count >= 2 && turn(hull[count - 2], hull[count - 1], c) <= 0.0f)
            --count;
        hull[count++] = c;
    }
    // Keeps the upper chain from removing points of the finished lower one, whose last point is
    // where the upper chain starts.
    const size_t lowerEnd = count + 1;
    for (auto it = corners.rbegin() + 1; it != corners.rend(); ++it) {
        while (count >= lowerEnd && turn(hull[count - 2], hull[count - 1], *it) <= 0.0f)
            --count;
        hull[count++] = *it;
    }
    // The upper chain ends on the point the lower one began with; the repeat is cut off.
    hull.resize(count - 1);
    return hull;
}

// Spans the piece centres and widens x and z by 5 for the tiles around them; y gets no margin.
// With no pieces min stays above max.
void HexTerrain::bounds(Vector3& min, Vector3& max) const
{
    const float large = std::numeric_limits<float>::max();
    min = {large, large, large};
    max = {-large, -large, -large};
    for (const auto& [hex, piece] : pieces) {
        const Vector3& p = piece->position;
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
    min.x -= 5.0f;
    min.z -= 5.0f;
    max.x += 5.0f;
    max.z += 5.0f;
}

Matrix43 HexTerrain::arrowMatrix(const HexCoord& hex, int inDirection, int outDirection) const
{
    float cellX = 0.0f;
    float cellY = 0.0f;
    int rotation = 0;
    arrowCell(inDirection, outDirection, cellX, cellY, rotation);
    const Vector2 centre = transform.hexToWorld(hex);
    const float cellScale = arrowCellSize / arrowAtlasSize;
    Matrix43 toCell = scaling(cellScale, cellScale, cellScale);
    toCell.setTranslation({cellX / arrowAtlasSize, 0.0f, cellY / arrowAtlasSize});
    return translation(-centre.x, 0.0f, -centre.y) * scaling(0.1f, 0.1f, -0.1f) *
           rotationY(static_cast<float>(rotation) * pi / 3.0f) * toCell;
}

PathArrow HexTerrain::makeArrow(const HexCoord& hex, int inDirection, int outDirection) const
{
    PathArrow arrow;
    arrow.hex = hex;
    const auto found = pieces.find(hex);
    arrow.piece = found != pieces.end() ? found->second.get() : nullptr;
    arrow.textureMatrix = arrowMatrix(hex, inDirection, outDirection);
    arrow.material = projectedMaterial("arrows.png");
    return arrow;
}

// Returns 0 for fewer than two hexes or when directionTo finds no direction between two that
// follow each other; nothing is stored then. A new path starts hidden, without its icon, until
// setPathVisible shows it.
int HexTerrain::showPath(const std::vector<HexCoord>& hexes, int iconIndex)
{
    if (hexes.size() < 2)
        return 0;
    TerrainPath path;
    path.iconIndex = iconIndex;
    HexCoord previous = hexes.front();
    int inDirection = -1;
    for (size_t i = 1; i < hexes.size(); ++i) {
        int direction = 0;
        if (!HexCoord::directionTo(previous, hexes[i], direction))
            return 0;
        // An arrow needs both its sides, so that of a hex is made one step late, when the way out
        // is known. For hexes A, B, C: A gets no way in, B gets both, and C is added after the
        // loop with no way out.
        path.arrows.push_back(makeArrow(previous, inDirection, direction));
        inDirection = HexCoord::opposite(direction);
        previous = hexes[i];
    }
    path.arrows.push_back(makeArrow(previous, inDirection, -1));
    const int id = nextPathId++;
    hiddenPaths.emplace(id, std::move(path));
    return id;
}

// A path lies in one of the two maps at a time, so false means an unknown id or a path already in
// the wanted state. The icon overlay exists only while the path is shown.
bool HexTerrain::setPathVisible(int pathId, bool visible)
{
    auto& from = visible ? hiddenPaths : shownPaths;
    auto& to = visible ? shownPaths : hiddenPaths;
    const auto found = from.find(pathId);
    if (found == from.end())
        return false;
    TerrainPath path = std::move(found->second);
    from.erase(found);
    if (visible) {
        // back() is valid because showPath stores no path with fewer than two arrows. A last hex
        // without a piece gets no icon.
        const PathArrow& last = path.arrows.back();
        const Vector2 centre = last.piece ? Vector2{last.piece->position.x, last.piece->position.z} : Vector2{};
        path.iconOverlayId = last.piece ? addIconOverlay(path.iconIndex, centre) : 0;
    } else {
        removeOverlay(path.iconOverlayId);
        path.iconOverlayId = 0;
    }
    to.emplace(pathId, std::move(path));
    return true;
}

bool HexTerrain::removePath(int pathId)
{
    const bool hidden = hiddenPaths.erase(pathId) != 0;
    const auto shown = shownPaths.find(pathId);
    if (shown == shownPaths.end())
        return hidden;
    removeOverlay(shown->second.iconOverlayId);
    shownPaths.erase(shown);
    return true;
}

// size is set first because coverOverlay reads it. An overlay that would touch no piece is dropped
// and gives 0 without using up an id.
int HexTerrain::makeOverlay(const Vector2& point, float size, const Matrix43& cell, Effect* material, int renderType,
                            float spin)
{
    auto overlay = std::make_unique<TerrainOverlay>();
    overlay->size = size;
    coverOverlay(*overlay, point);
    if (overlay->covered.empty())
        return 0;
    overlay->cell = cell;
    overlay->material = material;
    overlay->renderType = renderType;
    overlay->spinSpeed = spin;
    projectOverlay(*overlay, point);
    const int id = nextOverlayId++;
    overlays.emplace(id, std::move(overlay));
    return id;
}

// Looks at the hex under the point and its six neighbours, no further, so the size has to stay
// small enough not to reach beyond them. With neighbours 10 apart and the point on a centre, size
// 10 leaves 10 - 5 = 5 and covers one piece; size 12 leaves 4 and covers all seven.
void HexTerrain::coverOverlay(TerrainOverlay& overlay, const Vector2& point) const
{
    overlay.covered.clear();
    const HexCoord centre = transform.worldToHex(point);
    const auto here = pieces.find(centre);
    if (here != pieces.end())
        overlay.covered.push_back(here->second.get());
    for (int direction = 0; direction < HexCoord::directionCount; ++direction) {
        const HexCoord neighbour = centre.neighbour(direction);
        const Vector2 c = transform.hexToWorld(neighbour);
        const float dx = point.x - c.x;
        const float dz = point.y - c.y;
        // The transform's float axes put neighbours a hair under 10 units away: without the
        // margin an overlay of size 10 on a hex centre would reach into four neighbours.
        if (std::sqrt(dx * dx + dz * dz) - overlay.size / 2.0f >= coverReach - coverMargin)
            continue;
        const auto found = pieces.find(neighbour);
        if (found != pieces.end())
            overlay.covered.push_back(found->second.get());
    }
}

// Puts the point at the middle of the texture, 0.5, and half a size away at its edge: with size
// 10, 5 units towards +x gives 1, and 5 towards +z gives 0 because z is mirrored. The cell then
// narrows that 0 to 1 range to its part of an atlas.
void HexTerrain::projectOverlay(TerrainOverlay& overlay, const Vector2& point) const
{
    overlay.point = point;
    overlay.textureMatrix = translation(-point.x, 0.0f, -point.y) *
                            scaling(1.0f / overlay.size, 1.0f / overlay.size, -1.0f / overlay.size) *
                            translation(0.5f, 0.0f, 0.5f) * overlay.cell;
}

int HexTerrain::addOverlay(const Vector2& point, const std::string& texture, float size)
{
    return makeOverlay(point, size, Matrix43::identity(), projectedMaterial(texture), RenderMarker, 0.0f);
}

int HexTerrain::addShadow(const Vector2& point, float size)
{
    return makeOverlay(point, size, Matrix43::identity(), projectedMaterial("shadow.tga"), RenderShadow, 0.0f);
}

int HexTerrain::addSelection(const Vector2& point)
{
    return makeOverlay(point, selectionSize, Matrix43::identity(), projectedMaterial("selected.tga"), RenderMarker,
                       selectionSpin);
}

int HexTerrain::addIconOverlay(int index, const Vector2& point)
{
    if (index > lastIconIndex)
        return 0;
    return makeOverlay(point, iconSize, atlasCellTransform(static_cast<float>(index) * iconCellSize + 3.0f, iconRow),
                       projectedMaterial("ui.tga"), RenderWater, 0.0f);
}

// Here the cell is given by its low corner, unlike the arrow cells: 0 to 1 across the overlay
// becomes 64 pixels from cellX on. Icon 2 starts at 2 * 64 + 3 = 131, so u runs from 0.128 to
// 0.190.
Matrix43 HexTerrain::atlasCellTransform(float cellX, float cellY)
{
    const float s = iconCellSize / iconAtlasSize;
    Matrix43 m = scaling(s, 1.0f, s);
    m.setTranslation({cellX / iconAtlasSize, 0.0f, cellY / iconAtlasSize});
    return m;
}

// Off the terrain the overlay covers nothing but keeps its id, and shows again when moved back.
// The new matrix has no turn in it; the next update puts a marker's kept angle back.
void HexTerrain::moveOverlay(int overlayId, const Vector2& point)
{
    const auto found = overlays.find(overlayId);
    if (found == overlays.end())
        return;
    projectOverlay(*found->second, point);
    coverOverlay(*found->second, point);
}

void HexTerrain::removeOverlay(int overlayId)
{
    overlays.erase(overlayId);
}

void HexTerrain::clearPlacementHexes(std::vector<int>& ids)
{
    for (const int id : ids)
        removeOverlay(id);
    ids.clear();
}

// The list belongs to the caller and is emptied first, so repeated calls do not pile up markers. A
// hex without a piece adds a 0, which clearing passes over.
void HexTerrain::showPlacementHexes(std::vector<int>& ids, const std::vector<HexCoord>& region)
{
    clearPlacementHexes(ids);
    for (const HexCoord& hex : region)
        ids.push_back(addOverlay(transform.hexToWorld(hex), "placementhex.png", placementSize));
}

} // namespace vx
