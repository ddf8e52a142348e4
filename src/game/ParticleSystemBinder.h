#pragma once

#include "brask/io/Persistable.h"

#include <string>

namespace vx {

// A particle emitter that a dynamic object's definition hangs on a bone of its visual, switched
// by name through particle-system actions.
//
// Text form: "name", "bone" (a bone of the visual's skeleton), "system" (a particle system of
// the particle manager).
class ParticleSystemBinder : public Persistable {
    VX_PERSISTABLE_HANDWRITTEN(ParticleSystemBinder)

public:
    bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false) override;
    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override;

    std::string name;
    std::string bone;
    std::string system;
};

} // namespace vx
