#pragma once

#include "brask/io/ObjectBinder.h"

#include <string>
#include <vector>

namespace vx {

// A named burst effect: `count` invisible projectiles thrown upwards within `maxAngle` (radians)
// of straight up, flying under gravity (mass x 9.8) and air drag for `duration` seconds, each
// carrying emitters of the named particle systems.
class Starburst : public Persistable {
    VX_PERSISTABLE(Starburst)
public:
    template <BinderOf<Starburst> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("count", &Starburst::count)
            .bind("maxAngle", &Starburst::maxAngle)
            .bind("speed", &Starburst::speed)
            .bind("duration", &Starburst::duration)
            .bind("mass", &Starburst::mass)
            .bind("drag", &Starburst::drag)
            .bind("systems", &Starburst::systems);
    }

    // A definition that leaves keys out launches nothing (count 0) unless it says otherwise.
    int count = 0;
    float speed = 0.0f;
    float duration = 0.0f;
    float mass = 1.0f;
    float maxAngle = 0.0f;
    float drag = 0.0f;
    std::vector<std::string> systems;
};

} // namespace vx
