#pragma once

#include "brask/io/ValueIo.h"
#include "world/SharedText.h"
#include "world/TerrainType.h"
#include "world/UnitType.h"

namespace vx {

// Terrain kinds and unit types as values of the text object format: their names in a string.
// Used as dictionary keys (speeds per terrain, damage per unit type); a name that does not parse
// is a read error there.
template <>
struct ValueIo<TerrainType> {
    static void write(ScopedWriter& w, const TerrainType& v, bool t) { w.writeString(terrainTypeName(v), t); }
    static bool read(ScopedReader& r, TerrainType& v, bool& end, bool t)
    {
        std::string name;
        if (!r.readString(name, end, t))
            return false;
        return end || parseTerrainType(name, v);
    }
};

template <>
struct ValueIo<UnitType> {
    static void write(ScopedWriter& w, const UnitType& v, bool t) { w.writeString(unitTypeName(v), t); }
    static bool read(ScopedReader& r, UnitType& v, bool& end, bool t)
    {
        std::string name;
        if (!r.readString(name, end, t))
            return false;
        return end || parseUnitType(name, v);
    }
};

// A shared text is written and read as the string it holds.
template <>
struct ValueIo<SharedText> {
    static void write(ScopedWriter& w, const SharedText& v, bool t) { w.writeString(v.str(), t); }
    static bool read(ScopedReader& r, SharedText& v, bool& end, bool t)
    {
        // The string is left as a read into it would leave it.
        std::string text = v.str();
        const bool read = r.readString(text, end, t);
        v = text;
        return read;
    }
};

} // namespace vx
