#pragma once

#include "game/WorldObject.h"

namespace vx {

// A world object that never moves by itself: a game object's target marker, built in world
// coordinates by code and drawn by its owner. Never read from a definition; written as a world
// object.
class StaticObject : public WorldObject {
public:
    const char* getClassName() const override { return WorldObject::staticClassName; }
    std::unique_ptr<Persistable> clone() const override { return std::make_unique<StaticObject>(*this); }
};

} // namespace vx
