#pragma once

#include "brask/io/Persistable.h"

namespace vx {

class Effect;

// A small persistent value naming the inputs of one material kind (texture names, a colour, a
// player colour, shading flags). Equal definitions of a kind share one material from the kind's
// cache. Every kind reads and writes its own keys; a kind's object binder holds no fields.
class MaterialDefinition : public Persistable {
public:
    // The kind's material for this value, made by the kind's cache on the first request and kept
    // until the process ends; never null, never owned by the caller.
    virtual Effect* getMaterial() = 0;
};

} // namespace vx
