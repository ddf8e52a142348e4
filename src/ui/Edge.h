#pragma once

#include "brask/io/ObjectBinder.h"

#include <cstdint>

namespace vx {

// One edge of an AttachController: whether the window keeps a distance to that edge of its
// parent, and the distance in pixels.
class Edge : public Persistable {
    VX_PERSISTABLE(Edge)

public:
    template <BinderOf<Edge> Binder>
    static void bindFields(Binder& b) { b.bind("attached", &Edge::attached).bind("offset", &Edge::offset); }

    Edge() = default;
    Edge(bool attached_, int32_t offset_) : attached(attached_), offset(offset_) {}

    bool attached = false;
    int32_t offset = 0;
};

} // namespace vx
