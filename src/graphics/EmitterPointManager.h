#pragma once

#include "brask/Singleton.h"
#include "brask/io/ObjectBinder.h"
#include "brask/math/Vector3.h"
#include "graphics/Starburst.h"
#include "graphics/StarburstInstance.h"

#include <map>
#include <string>
#include <vector>

namespace vx {

// Holds the starbursts by name ("emitterPointManager.bp2", read at start-up), fires them and
// moves their projectiles once per frame, right after the particle manager's update.
class EmitterPointManager : public Persistable, public Singleton<EmitterPointManager> {
    VX_PERSISTABLE(EmitterPointManager)
public:
    static constexpr const char* fileName = "emitterPointManager.bp2";

    template <BinderOf<EmitterPointManager> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("starbursts", &EmitterPointManager::starbursts);
    }

    // Reads the starbursts from the config folder; false (and none) when the file is missing or
    // cannot be read.
    bool load();
    // Launches the starburst of exactly that name at the position; an unknown name does nothing.
    void fire(const std::string& name, const Vector3& position);
    // Moves every projectile; a finished one frees its emitters and leaves the list.
    void update(float dt);
    void launchBursts(int count, const Vector3& position, float maxAngle, float speed, float mass, float drag,
                      float duration, const std::vector<std::string>& systems);

    std::vector<StarburstInstance> active;
    std::map<std::string, Starburst> starbursts;
};

} // namespace vx
