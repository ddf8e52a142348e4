/*
 * Turns named starbursts into flying projectiles and steps them until they finish. load fills the
 * starbursts map, fire looks a name up there and passes its values to launchBursts, which adds
 * instances to active; update then advances these and removes the finished ones.
 */
#include "graphics/EmitterPointManager.h"

#include "brask/io/ArchiveManager.h"
#include "brask/io/PersistableRegistration.h"
#include "graphics/GraphicsRandom.h"

#include <algorithm>
#include <cmath>

namespace vx {

VX_DEFINE_PERSISTABLE(EmitterPointManager)
VX_REGISTER_PERSISTABLE(EmitterPointManager)

bool EmitterPointManager::load()
{
    // Cleared first, so a failed open leaves no starbursts from an earlier load.
    starbursts.clear();
    std::shared_ptr<ScopedReader> reader;
    if (!ArchiveManager::instance()->openReader(reader, ArchiveManager::Config, fileName))
        return false;
    return restoreFromReader(*reader);
}

void EmitterPointManager::fire(const std::string& name, const Vector3& position)
{
    auto found = starbursts.find(name);
    if (found == starbursts.end())
        return;
    const Starburst& burst = found->second;
    launchBursts(burst.count, position, burst.maxAngle, burst.speed, burst.mass, burst.drag, burst.duration,
                 burst.systems);
}

void EmitterPointManager::launchBursts(int count, const Vector3& position, float maxAngle, float speed, float mass,
                                       float drag, float duration, const std::vector<std::string>& systems)
{
    if (count < 1)
        return;
    // Polar angles in steps of 0.01 below maxAngle; below one step straight up.
    const int steps = static_cast<int>(std::clamp(maxAngle, 0.0f, 1000.0f) * 100.0f);
    GraphicsRandom& random = *GraphicsRandom::instance();
    for (int i = 0; i < count; ++i) {
        // Drawn even when steps is 0, so each projectile takes two numbers from the sequence
        // whatever its angle. A maxAngle of 0.5 gives 50 steps and polar angles from 0.00 to 0.49.
        const uint32_t r1 = random.nextInt();
        const float polar = steps > 0 ? static_cast<float>(r1 % static_cast<uint32_t>(steps)) / 100.0f : 0.0f;
        // 0.00 to 6.27 radians, just under a full turn.
        const float azimuth = static_cast<float>(random.nextInt() % 628u) / 100.0f;
        const float elevation = 1.5707964f - polar;
        const Vector3 velocity = Vector3{std::cos(azimuth) * std::cos(elevation), std::sin(elevation),
                                         std::sin(azimuth) * std::cos(elevation)} *
            speed;
        StarburstInstance instance;
        instance.start(position, velocity, mass, drag, duration, systems);
        active.push_back(std::move(instance));
    }
}

void EmitterPointManager::update(float dt)
{
    size_t i = 0;
    while (i < active.size()) {
        if (active[i].advance(dt)) {
            ++i;
            continue;
        }
        // Emitters are released before the instance is erased. The index then stays put, because
        // the next projectile has moved into this slot.
        active[i].releaseEmitters();
        active.erase(active.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

} // namespace vx
