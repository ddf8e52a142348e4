#pragma once

#include "brask/io/FieldBinder.h"
#include "world/TerrainType.h"

#include <string>

namespace vx {

// Binds the six edge kinds of a tile to one key, written as the six-letter string. A string
// that is not six good letters is traced and kept as far as it was good, but is no read error.
template <class T>
class TerrainTypeArrayBinder : public FieldBinder<T> {
public:
    TerrainTypeArrayBinder(const char* key, EdgeTerrain T::*member, bool override = false)
        : FieldBinder<T>(key, override)
        , member_(member)
    {
    }

    bool write(ScopedWriter& writer, Persistable& o, bool) override
    {
        writer.writeKey(this->key());
        writer.writeString(terrainString(this->object(o).*member_), true);
        return true;
    }

    bool restoreOwnKey(std::string_view, ScopedReader& reader, Persistable& o, bool& readError) override
    {
        readError = false;
        std::string letters;
        bool end = false;
        if (!reader.readString(letters, end, true) || end) {
            readError = true;
            return true;
        }
        parseTerrainString(letters, this->object(o).*member_);
        return true;
    }

private:
    EdgeTerrain T::*member_;
};

} // namespace vx
