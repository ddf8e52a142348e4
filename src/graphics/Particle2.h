#pragma once

#include "brask/math/Vector3.h"
#include "graphics/DrawableBase.h"

#include <cstdint>

namespace vx {

struct ParticleSystemDef;

// One particle of the manager's pool: drawn as one camera-facing sprite of the sprite batch,
// with its system's material.
class Particle2 : public DrawableBase {
public:
    // Adds the sprite to the open batch.
    bool render(int part) override;
    // One item with the system's material at the given squared camera distance; the layer is
    // left as the renderer has it.
    void submit(Renderer& renderer, float depth) override;

    const ParticleSystemDef* system = nullptr;
    float drawSize = 0.0f;
    float drawRotation = 0.0f;   // radians; sprites are drawn unturned
    uint32_t color = 0;          // ARGB
    float spriteScale[2] = {1.0f, 1.0f};
    float spritePivot[2] = {0.0f, 0.0f};
    float uvRect[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    float age = 0.0f;            // 0..1
    float ageRate = 1.0f;        // 1 / life time
    Vector3 position;
    Vector3 velocity;
    float size = 0.0f;
    float rotation = 0.0f;       // degrees
    float sizeRandom = 0.0f;     // -1..1
    float spinRandom = 0.0f;     // -1..1
    bool alignToMotion = false;
};

} // namespace vx
