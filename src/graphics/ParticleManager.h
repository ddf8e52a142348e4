#pragma once

#include "brask/Singleton.h"
#include "graphics/Particle2.h"
#include "graphics/ParticleEmitter.h"
#include "graphics/ParticleSystemDef.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class Renderer;

// Runs every particle effect: the systems of particle.dat, a fixed pool of 512 emitters and of
// 5,120 particles (allocated once; no allocation per frame), updated once per frame and drawn
// through the sprite batch with each system's particle material.
//
// Curves by index (e: at emitter time, a: at particle age): 0 spawn disc radius (e), 1/2 spread
// about local x / z (e, degrees), 3/4 start speed and its variation (e), 5/6 life time and
// variation (e), 7/8 emission rate and variation (e), 9/10/11 deceleration along x/y/z (a),
// 12 gravity (a), 13/14 size and variation (a), 15 opacity (a), 16 unused, 17/18/19 red, green,
// blue 0..255 (a), 20/21 spin and variation (a), 22 atlas frame (a), 23 share of the emitter's
// velocity (e), 24 largest start rotation (e), 25 rotation follows the motion (at birth).
//
// Owners: findSystem, spawnEmitter, keep the slot with its id, write `transform` every frame,
// and freeEmitter when done. A slot may have been freed and reused meanwhile: check holds().
class ParticleManager : public Singleton<ParticleManager> {
public:
    static constexpr int maxEmitters = 512;
    static constexpr int maxParticles = 5120;
    static constexpr uint32_t version23 = 0xF3430023u;
    static constexpr uint32_t version24 = 0xF3430024u;
    static constexpr uint32_t systemMagic = 0xDEED8080u;
    static constexpr const char* defaultFile = "particle.dat";

    // The game's manager, made and initialised (particle.dat from the working folder) on first use.
    static ParticleManager* instance();

    // Tests may make their own; init is not run here.
    ParticleManager();
    ~ParticleManager() override;
    ParticleManager(const ParticleManager&) = delete;
    ParticleManager& operator=(const ParticleManager&) = delete;

    // Initialises the sprite batch, frees every emitter and particle, then reads the file (again).
    // The only way to read it: live emitters point into the systems a reading replaces.
    bool init(const std::string& path = defaultFile);

    // The system of that name, ignoring case; of two the later one in the file.
    const ParticleSystemDef* findSystem(const char* name) const;
    // A started emitter of the system in the lowest free slot; null when all are in use.
    ParticleEmitter* spawnEmitter(const ParticleSystemDef* system);
    // Zero-fills (frees) the slot.
    void freeEmitter(ParticleEmitter* slot);
    // Whether the slot still holds the running emitter that was given that id.
    static bool holds(const ParticleEmitter* slot, int id) { return slot && slot->active && slot->id == id; }

    bool update(float dt);
    // Submits every live particle: layer 4 unless the layer is locked, an identity world, the
    // squared camera distance as depth.
    void draw(Renderer& renderer);

    // The particle materials' pass hooks: the manager (and so the batch) exists, the batch opens
    // before the pass and is unlocked, flushed and closed after it.
    static void beginPass();
    static void endPass();

    const std::vector<std::unique_ptr<ParticleSystemDef>>& systems() const { return systems_; }
    int systemCount() const { return static_cast<int>(systems_.size()); }
    int liveCount() const { return liveCount_; }
    const std::vector<Particle2>& particles() const { return particles_; }
    std::vector<Particle2>& particles() { return particles_; }
    const std::vector<ParticleEmitter>& emitters() const { return emitters_; }

private:
    // Reads the systems of a particle file, replacing the ones held, and gives each its material.
    // A missing file or wrong version leaves none; a system that breaks the format ends the
    // reading, and the complete systems before it are kept.
    void loadParticleFile(const std::string& path);
    bool readSystem(std::FILE* file, bool version24, ParticleSystemDef& system);
    void updateEmitter(ParticleEmitter& emitter, float dt);
    void spawnParticle(ParticleEmitter& emitter, float fraction);
    bool makeRoom();
    void removeParticle(int index);
    // false when the particle died.
    bool updateParticle(Particle2& particle, float dt);

    std::vector<ParticleEmitter> emitters_;
    int nextEmitterId_ = 0;
    std::vector<Particle2> particles_;
    int liveCount_ = 0;
    // In reverse order of the file: of two names the later one is found first.
    std::vector<std::unique_ptr<ParticleSystemDef>> systems_;
    bool initialised_ = false;
};

} // namespace vx
