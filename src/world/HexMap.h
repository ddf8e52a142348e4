#pragma once

#include "brask/io/ObjectBinder.h"
#include "world/GameTriggers.h"
#include "world/HexCoord.h"
#include "world/HexLineTracer.h"
#include "world/HexStepTable.h"
#include "world/MapHex.h"
#include "world/Objectives.h"
#include "world/PlayerSlot.h"
#include "world/StepTerrainSource.h"
#include "world/TerrainType.h"
#include "world/TileSet.h"
#include "world/Unit.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vx {

// The definition of one battlefield: hexes with their tiles, orientations and heights, the player
// slots, where resources and control points start, mission units, triggers, objectives and a few
// game settings. Maps are documents under "maps/"; after a restore the map derives its
// line-of-sight data. The rules read it only.
class HexMap : public Persistable, public StepTerrainSource {
    VX_PERSISTABLE(HexMap)
public:
    using Hexes = std::map<HexCoord, MapHex>;
    using MissionUnits = std::map<int32_t, std::vector<std::shared_ptr<Unit>>>;

    static void bindFields(ObjectBinder<HexMap>& b);

    HexMap();
    // Copies every field; the copy's line tracer works on the copy's own hexes. Mission units are
    // shared with the original.
    HexMap(const HexMap& other);
    HexMap& operator=(const HexMap& other);

    // Reads "maps/<name>.bp2" into a new map (fileName = name). The name is a plain name: one
    // that could leave the maps folder is refused. notFound (when given) tells a refused name or a
    // document that could not be opened from one that could not be read.
    static bool load(const std::string& name, std::shared_ptr<HexMap>& out, bool* notFound = nullptr);
    // Reads a map document into a new map. A document that names a defined object instead of
    // holding the map is refused: a map from the server or a file must not pull in a definition.
    // out stays empty on failure.
    static bool read(ScopedReader& reader, std::shared_ptr<HexMap>& out);

    bool preRestore() override;
    // Numbers unnumbered slots, copies the tiles' line-of-sight flags, rebuilds the line tracer
    // and drops mission units that stand outside the map.
    bool onRestored() override;

    bool hasHex(const HexCoord& hex) const { return hexes.contains(hex); }
    // Every hex of the map in key order.
    void listHexes(std::vector<HexCoord>& out) const override;
    // Copies the first slot with this number.
    bool findSlot(int32_t slotNumber, PlayerSlot& out) const;
    // The terrain crossed and the height climbed stepping from `from` into its neighbour `to`.
    // False for hexes that are not neighbours, for `to` outside the map and for a tile that is
    // not in the tile set.
    // Inline while a FixedTerrain lives: the turn asks it for every step of every unit.
    bool stepTerrain(const HexCoord& from, const HexCoord& to, TerrainType& terrain, int32_t& heightDiff) const final
    {
        if (stepTable_) {
            const HexStepTable::Answer answer = stepTable_->stepTerrain(from, to, terrain, heightDiff);
            if (answer != HexStepTable::Answer::Unanswered)
                return answer == HexStepTable::Answer::Yes;
        }
        return stepTerrainOfHexes(from, to, terrain, heightDiff);
    }
    // Appends the six edge terrains of the hex's tile in the tile's own order (impassable for a
    // tile missing from the tile set); false, appending nothing, for a hex outside the map.
    bool hexTerrains(const HexCoord& hex, std::vector<TerrainType>& out) const;
    // Whether the slots form teams of equal size (computer slots are never counted).
    bool validateTeams(int32_t& teamCount, int32_t& playersPerTeam) const;
    // Whether a seat of the map is the computer's: only such a map has an opponent offline.
    bool hasComputerSeat() const;

    // While one lives, stepTerrain answers from a flat table of the hexes, made when the first
    // was made: a turn reads its map without changing it and asks it for every step of every unit
    // and path search. Whoever holds one must not change the hexes or the tile set. They nest.
    class FixedTerrain {
    public:
        explicit FixedTerrain(const HexMap& map);
        ~FixedTerrain();
        FixedTerrain(const FixedTerrain&) = delete;
        FixedTerrain& operator=(const FixedTerrain&) = delete;

    private:
        const HexMap& map_;
    };

    std::string titleDialog;
    std::map<int32_t, std::string> turnDialogs; // turn -> dialog under "ui/missiondialogs/"
    std::string fileName;                        // name the map was loaded under; not stored
    std::shared_ptr<TileSet> tileSet;
    std::string name;
    std::string description;
    int32_t victoryPoints = 25;
    int32_t startingGold = 400;
    Hexes hexes;
    HexLineTracer lineTracer;
    std::vector<PlayerSlot> slots; // key "headquarters"
    std::vector<HexCoord> resources;
    std::vector<HexCoord> controlPoints;
    MissionUnits missionUnits; // turn -> units entering the game on that turn
    Objectives objectives;
    bool maxPlayersRequired = false;
    GameTriggers gameTriggers;

private:
    // stepTerrain from the hexes and the tile set themselves.
    bool stepTerrainOfHexes(const HexCoord& from, const HexCoord& to, TerrainType& terrain, int32_t& heightDiff) const;

    // The table of the living FixedTerrain scopes; never copied.
    mutable std::unique_ptr<HexStepTable> stepTable_;
    mutable int fixedScopes_ = 0;
};

// The map of the game being played, for the rules that are not handed one. Main thread only.
std::shared_ptr<HexMap> currentMap();
// Replacing the current map releases the old one unless somebody else holds it.
void setCurrentMap(std::shared_ptr<HexMap> map);

} // namespace vx
