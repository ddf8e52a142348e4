#pragma once

#include "brask/math/Vector2.h"
#include "game/DynamicObject.h"
#include "game/TerrainOverlay.h"
#include "game/TerrainPath.h"
#include "game/TerrainPiece.h"
#include "world/HexCoord.h"
#include "world/HexTransform.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class Camera;
class HexMap;
class Lines;
class MapHex;

// The map's hexes in 3D: one tile of the tile-set visual (the object's visual) per map hex, with
// textures projected onto them from above (shadows, selection rings, markers, path arrows and
// their end icons) and a green outline grid. It answers the spatial questions about the map: the
// hex under a ray, the ground height at a point, the box around the map.
class HexTerrain : public DynamicObject {
public:
    static constexpr float hexSize = 10.0f;
    // Radius of the sphere around (x, 0, z) of a piece tested against the view.
    static constexpr float cullRadius = 13.0f;
    static constexpr float heightScale = 4.0f;
    static constexpr float pieceScale = 1.155f;
    static constexpr float gridLift = 0.2f;
    static constexpr float selectionSpin = 0.25f;
    // A turning marker is drawn at its angle rounded to whole steps of this many radians, while
    // the angle itself turns smoothly: a step moves a selection ring's rim a pixel or two at the
    // usual zoom, and the frames between two steps show the same picture, which the renderer then
    // does not draw again. A ring turning at `selectionSpin` steps five times a second, so a
    // player thinking with a unit selected keeps a fraction of a core busy, not a whole one.
    static constexpr float drawnSpinStep = 1.0f / 20.0f;
    // Path end icons of "ui.tga" go from 0 to this.
    static constexpr int lastIconIndex = 12;

    HexTerrain();
    HexTerrain(const HexTerrain&) = delete;
    HexTerrain& operator=(const HexTerrain&) = delete;
    ~HexTerrain() override;

    // One piece per hex of the map, in map order, from the node of the hex's tile; then the grid.
    // The tile-set visual must have been given with setVisual. Existing overlays and paths are
    // laid onto the new pieces.
    void buildFromMap(const HexMap& map);

    // Pieces in view (when a camera is set), then the arrows of shown paths, the overlays and the
    // grid.
    void draw(Renderer& renderer) override;
    // Spins the marker overlays; the terrain never finishes.
    bool update(float dt, Spawned& spawned) override;

    // The hex of the nearest piece the ray hits (pickable drawables); ties keep the first in hex
    // order.
    bool hexAtRay(const Vector3& origin, const Vector3& direction, HexCoord& out);
    // The first piece in hex order that the ray hits: its hit point and normal.
    bool groundHitByRay(const Vector3& origin, const Vector3& direction, Vector3& point, Vector3& normal,
                        bool pickableOnly);
    void tintHex(const HexCoord& hex, bool on);
    void dimHex(const HexCoord& hex, bool on);
    void dimAllHexes(bool on);
    // The ground height under (x, z) from 100 units above; 0 where there is no piece.
    float groundHeight(const Vector2& point, bool allDrawables);
    void setGridVisible(bool on) { gridVisible = on; }
    // The box around every piece position, padded by 5 in x and z.
    void bounds(Vector3& min, Vector3& max) const;
    // The map's outline on the ground, (x, z): the convex hull of every hex's corners, counter-
    // clockwise seen from above; empty without pieces.
    std::vector<Vector2> outline() const;

    // A new hidden path display over adjacent hexes in order; 0 for fewer than two hexes or a gap.
    int showPath(const std::vector<HexCoord>& hexes, int iconIndex);
    // Moves a path between hidden and shown (with its end icon); false for a path not in the
    // other state.
    bool setPathVisible(int pathId, bool visible);
    bool removePath(int pathId);

    // A marker with the texture, size world units across, centred on the point; 0 when it covers
    // no piece.
    int addOverlay(const Vector2& point, const std::string& texture, float size);
    int addShadow(const Vector2& point, float size);
    // A selection ring of size 10 turning at 0.25 rad/s.
    int addSelection(const Vector2& point);
    // Projects the overlay at the point and covers the pieces there; unknown ids are ignored.
    void moveOverlay(int overlayId, const Vector2& point);
    void removeOverlay(int overlayId);

    // Replaces the overlays of `ids` by a "placementhex.png" marker on each hex of the region,
    // in region order (an id of 0 for a hex without a piece).
    void showPlacementHexes(std::vector<int>& ids, const std::vector<HexCoord>& region);
    void clearPlacementHexes(std::vector<int>& ids);

    // Maps the unit square onto a cell of 64 × 64 pixels of a 1024 × 1024 texture.
    static Matrix43 atlasCellTransform(float cellX, float cellY);

    std::map<HexCoord, std::unique_ptr<TerrainPiece>> pieces;
    HexTransform transform{hexSize};
    std::shared_ptr<Lines> gridLines;
    // Hex outline corners relative to the centre, in (x, z).
    std::array<Vector2, 6> cornerOffsets;
    bool gridVisible = true;
    int nextPathId = 1;
    int nextOverlayId = 1;
    std::map<int, TerrainPath> shownPaths;
    std::map<int, TerrainPath> hiddenPaths;
    std::map<int, std::unique_ptr<TerrainOverlay>> overlays;
    // Culls the pieces and gives the depths; without one every piece is drawn at depth 0.
    const Camera* camera = nullptr;

private:
    bool addPiece(const HexCoord& hex, const MapHex& mapHex);
    // False when the tile-set visual has no bone of that name.
    bool placePiece(TerrainPiece& piece, const std::string& tile, const MapHex& mapHex);
    void rebuildGrid();
    float depthOf(const Vector3& position) const;
    // The piece's terrain drawables again, under the current projection.
    void drawCovered(Renderer& renderer, const TerrainPiece& piece, int renderType, bool setLayer);

    int makeOverlay(const Vector2& point, float size, const Matrix43& cell, Effect* material, int renderType,
                    float spin);
    void coverOverlay(TerrainOverlay& overlay, const Vector2& point) const;
    void projectOverlay(TerrainOverlay& overlay, const Vector2& point) const;
    int addIconOverlay(int index, const Vector2& point);
    // The texture matrix of an arrow on the hex from the in-direction to the out-direction
    // (-1 for none).
    Matrix43 arrowMatrix(const HexCoord& hex, int inDirection, int outDirection) const;
    PathArrow makeArrow(const HexCoord& hex, int inDirection, int outDirection) const;
    // After the pieces were made anew: overlays and arrows point at the new ones.
    void relinkProjections();
};

} // namespace vx
