#pragma once

#include "brask/io/Persistable.h"

namespace vx {

// What a visual steps once a frame besides its drawables: the animation of its skeleton.
class VisualController : public Persistable {
public:
    virtual void update(float seconds) = 0;
};

} // namespace vx
