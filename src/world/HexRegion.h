#pragma once

#include "brask/io/ObjectBinder.h"
#include "brask/io/Persistable.h"
#include "world/HexCoord.h"

#include <string>
#include <vector>

namespace vx {

// A list of hexes with a membership test: the starting hexes of a player slot, the hexes where a
// unit may be placed. Order is kept as read and duplicates stay.
//
// Two text forms: bound (inside maps and ".bp2" documents), "hexes" = an array of HexCoord
// objects and no key while empty; and its own compact form, "hexes" = an array of entries
// "hex" = vec2i(x, y), written also when empty.
class HexRegion : public Persistable {
    VX_PERSISTABLE_HANDWRITTEN(HexRegion)
public:
    template <BinderOf<HexRegion> Binder>
    static void bindFields(Binder& b) { b.bind("hexes", &HexRegion::hexes); }
    BinderBase* getObjectBinder() const override { return &ObjectBinder<HexRegion>::instance(); }

    bool contains(const HexCoord& hex) const;

    bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false) override;
    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override;
    // A restored region holds exactly the hexes of its text.
    bool preRestore() override;

    std::vector<HexCoord> hexes;
};

} // namespace vx
