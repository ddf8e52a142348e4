#pragma once

#include "brask/math/Vector2i.h"
#include "world/TargetClass.h"
#include "world/TerrainType.h"
#include "world/UnitType.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace vx {

// One unit definition of the unit table, with its description lines merged in.
struct UnitRow {
    std::string className;
    UnitType unitType = UnitType::Ground;
    int32_t hitpoints = 0;
    int32_t cost = 0;
    std::string weaponName;
    int32_t vision = 0;
    int32_t climb = 0;
    // Terrain kind -> (hexes, turns); a kind without an entry cannot be entered.
    std::map<TerrainType, Vector2i> terrainSpeeds;
    std::string displayDef;
    bool hero = false;
    TargetClass targetClass = TargetClass::Normal;
    std::string fullName;
    std::string description;
    std::string notes;

    // Rules of the unit that the unit columns cannot say (headquarters, resources and mines that
    // infantry may enter, buildings placed whatever their speeds). Given by description lines;
    // a flag left out keeps the unit's own default.
    std::optional<bool> blocking;
    std::optional<bool> stationary;
    std::optional<bool> indestructible;
    std::optional<bool> alwaysVisible;
    std::optional<bool> visibilityRequiredForTargeting;
    std::optional<bool> hidden;
    std::optional<bool> blocksLOS;
    // Numbers of the unit kinds: ends of turn a capturable needs to be captured, gold a gold mine
    // pays per turn.
    std::optional<int32_t> requiredForCapture;
    std::optional<int32_t> goldPerTurn;
};

} // namespace vx
