#pragma once

#include "graphics/Drawable.h"
#include "graphics/VertexBuffer.h"
#include "graphics/materials/Material.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace vx {

// A particle emitter described by ranges, kept and persisted as a drawable ("ParticleSystem").
// It produces no particles of its own (the game's effects run in the particle manager), so it
// draws nothing and must not be submitted: submit reports "particlesystem materials" and hands
// the renderer nothing. The drawable keys are read but never written.
class ParticleSystem : public Drawable {
    VX_PERSISTABLE_HANDWRITTEN(ParticleSystem)

    // One particle's state: 13 floats.
    using Particle = std::array<float, 13>;
    // Larger budgets are refused when read: the buffer holds six vertices per particle.
    static constexpr int maxParticleBudget = 100000;

    ParticleSystem() = default;

    // Draws particleCount quads (never raised above 0, so nothing).
    bool render(int item) override;
    void submit(Renderer& renderer, float depth) override;

    bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false) override;
    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override;
    // maxParticles zeroed particles, a vertex buffer of six vertices per particle, and the
    // "particle" material with the texture as "tex0".
    bool onRestored() override;

    float lifeSpanHigh = 0.0f;
    float lifeSpanLow = 0.0f;
    float initialSpeedHigh = 0.0f;
    float initialSpeedLow = 0.0f;
    float massHigh = 0.0f;
    float massLow = 0.0f;
    float startSizeLow = 0.0f;
    float startSizeHigh = 0.0f;
    float endSizeLow = 0.0f;
    float endSizeHigh = 0.0f;
    float spawnRadius = 0.0f;
    float dragLow = 0.0f;
    float dragHigh = 0.0f;
    float emitAngleDelta = 0.0f;
    std::string texture;
    int particleCount = 0;
    int maxParticles = 100;
    std::vector<Particle> particles;
    std::shared_ptr<VertexBuffer> vertexBuffer;
    Material material;
    float spawnInterval = 0.5f;
};

} // namespace vx
