/*
 * Loads particle systems from a file and simulates their emitters and particles in two fixed
 * pools. Each update first runs the emitters, which spawn into the particle pool, and then moves,
 * ages and restyles the live particles; draw submits the result to the renderer. Live particles
 * fill the front of their pool without gaps, up to liveCount_. Emitters and particles point into
 * systems_ without owning anything there, so the systems may be replaced only once both pools are
 * cleared. Particles do not refer to their emitter and outlive it.
 */
#include "graphics/ParticleManager.h"

#include "brask/Assert.h"
#include "brask/Camera.h"
#include "brask/Trace.h"
#include "brask/io/FileHandle.h"
#include "graphics/GraphicsRandom.h"
#include "graphics/ParticleFileReader.h"
#include "graphics/Renderer.h"
#include "graphics/RenderType.h"
#include "graphics/SpriteBatch.h"
#include "graphics/materials/ParticleAdditiveDef.h"
#include "graphics/materials/ParticleDef.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <strings.h>

namespace vx {

namespace {

constexpr float degrees = 180.0f / std::numbers::pi_v<float>;

// The low eight bits of a curve value truncated toward zero; values no int holds give 0.
uint32_t channel(float value)
{
    // Written as a negated range test so that NaN, which fails both comparisons, is caught too.
    if (!(value > -2147483648.0f && value < 2147483648.0f))
        return 0;
    // Values beyond 255 wrap instead of saturating: 300 gives 44, and -1 gives 255.
    return static_cast<uint32_t>(static_cast<int32_t>(value)) & 0xffu;
}

// Side of the square atlas grid: 16 frames lie in 4 by 4 cells. Other counts are treated as one
// whole image.
int cellsPerSide(int frameCount)
{
    switch (frameCount) {
    case 4:
        return 2;
    case 16:
        return 4;
    case 64:
        return 8;
    default:
        return 1;
    }
}

// Towards zero by amount, never past it.
float decelerate(float component, float amount)
{
    if (component > 0.0f)
        return std::max(component - amount, 0.0f);
    if (component < 0.0f)
        return std::min(component + amount, 0.0f);
    return component;
}

// Turns the pair by angle (radians): first' = first cos + second sin, second' = second cos - first sin.
void turn(float& first, float& second, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float turnedFirst = first * c + second * s;
    second = second * c - first * s;
    first = turnedFirst;
}

// For directions: only the first three rows take part, so the matrix moves nothing, while points
// go through transformPoint.
Vector3 rotateVector(const Vector3& v, const Matrix43& m)
{
    return m.row(0) * v.x + m.row(1) * v.y + m.row(2) * v.z;
}

} // namespace

ParticleManager* ParticleManager::instance()
{
    ParticleManager* manager = Singleton<ParticleManager>::instance();
    if (!manager->initialised_)
        manager->init();
    return manager;
}

ParticleManager::ParticleManager() : emitters_(maxEmitters), particles_(maxParticles) {}

ParticleManager::~ParticleManager()
{
    SpriteBatch::instance()->shutdown();
}

bool ParticleManager::init(const std::string& path)
{
    // Set before the work below, so that a call to instance() from within it does not start init
    // again.
    initialised_ = true;
    SpriteBatch::instance()->init();
    // Both pools are cleared before the systems they point into. nextEmitterId_ is not reset, so
    // ids handed out before a reload do not come back for the new emitters.
    std::fill(emitters_.begin(), emitters_.end(), ParticleEmitter{});
    for (Particle2& particle : particles_)
        particle = Particle2{};
    liveCount_ = 0;
    systems_.clear();
    loadParticleFile(path);
    return true;
}

void ParticleManager::loadParticleFile(const std::string& path)
{
    systems_.clear();
    FileHandle file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return;
    ParticleFileReader in(file.get());
    uint32_t version = 0;
    uint32_t count = 0;
    if (!in.u32(version) || (version != version23 && version != version24)) {
        Trace::print("%s: not a particle file", path.c_str());
        return;
    }
    if (!in.u32(count))
        return;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t magic = 0;
        if (!in.u32(magic) || magic != systemMagic) {
            Trace::print("%s: system %u has no system magic", path.c_str(), i);
            break;
        }
        auto system = std::make_unique<ParticleSystemDef>();
        // readSystem makes its own reader on the same FILE and so carries on right behind the
        // magic.
        if (!readSystem(file.get(), version == version24, *system)) {
            Trace::print("%s: system %u (\"%s\") is malformed; the systems after it are skipped", path.c_str(), i,
                         system->name.c_str());
            break;
        }
        systems_.insert(systems_.begin(), std::move(system));
    }
    // Reached after a broken system as well, which is why the loop above breaks instead of
    // returning: the systems kept still need their materials.
    for (auto& system : systems_) {
        if (system->additive)
            system->material = ParticleAdditiveDef(system->textureName).getMaterial();
        else
            system->material = ParticleDef(system->textureName).getMaterial();
    }
}

bool ParticleManager::readSystem(std::FILE* file, bool version24, ParticleSystemDef& system)
{
    ParticleFileReader in(file);
    uint8_t additive = 0;
    // The capacities include the terminator, so a name has at most 32 characters.
    if (!in.text(system.name, 33) || !in.text(system.textureName, 260) || !in.text(system.extraText, 67) ||
        !in.f32(system.startDelay) || !in.f32(system.duration) || !in.u8(additive))
        return false;
    system.additive = additive != 0;
    system.frameCount = 1;
    if (version24) {
        int32_t frames = 0;
        if (!in.i32(frames) || (frames != 1 && frames != 4 && frames != 16 && frames != 64))
            return false;
        system.frameCount = frames;
    }
    uint32_t curves = 0;
    // Every curve but the unused one is evaluated, so all 26 must be there.
    if (!in.u32(curves) || curves != ParticleSystemDef::curveCount)
        return false;
    for (int c = 0; c < ParticleSystemDef::curveCount; ++c)
        if (!system.curves[static_cast<size_t>(c)].read(file, c != ParticleSystemDef::unusedCurve))
            return false;
    return true;
}

const ParticleSystemDef* ParticleManager::findSystem(const char* name) const
{
    ASSERT(name != nullptr, "particle system without a name");
    if (!name)
        return nullptr;
    for (const auto& system : systems_)
        if (strcasecmp(system->name.c_str(), name) == 0)
            return system.get();
    return nullptr;
}

ParticleEmitter* ParticleManager::spawnEmitter(const ParticleSystemDef* system)
{
    ASSERT(system != nullptr, "emitter without a particle system");
    if (!system)
        return nullptr;
    for (ParticleEmitter& slot : emitters_) {
        if (slot.active)
            continue;
        // A slot stopped by request still has its old values; wiping it also clears hasRun, so the
        // new emitter does not blend from its predecessor's transform.
        slot = ParticleEmitter{};
        slot.system = system;
        // A duration of 4 seconds gives 0.25 per second. With a duration of 0 or less the time
        // stays at 0, and the emitter runs until it is stopped or freed.
        slot.timeRate = system->duration > 0.0f ? 1.0f / system->duration : 0.0f;
        slot.active = true;
        slot.delay = system->startDelay;
        slot.id = nextEmitterId_++;
        return &slot;
    }
    return nullptr;
}

void ParticleManager::freeEmitter(ParticleEmitter* slot)
{
    ASSERT(slot != nullptr, "freeing no emitter");
    // This also resets the id to 0, which is the first id ever given out. That is why holds() must
    // test `active` as well as the id.
    if (slot)
        *slot = ParticleEmitter{};
}

bool ParticleManager::update(float dt)
{
    // Emitters go first, so that new particles get their size, colour and atlas cell from
    // updateParticle in the same update, before they are drawn.
    for (ParticleEmitter& emitter : emitters_)
        updateEmitter(emitter, dt);
    int i = 0;
    while (i < liveCount_) {
        // A particle that dies is replaced by the last one, which is then updated at this index.
        if (updateParticle(particles_[static_cast<size_t>(i)], dt))
            ++i;
    }
    return true;
}

void ParticleManager::updateEmitter(ParticleEmitter& emitter, float dt)
{
    // Clamped to exactly 0, which the test below relies on. The update that uses up the delay
    // already runs the emitter, with the full dt.
    if (emitter.delay > 0.0f)
        emitter.delay = std::max(emitter.delay - dt, 0.0f);
    if (!emitter.active || emitter.delay != 0.0f || !emitter.system)
        return;
    // Only emission ends here: particles already in flight live out their time. A stop requested
    // during the start delay takes effect once the delay is over.
    if (emitter.stopRequested) {
        emitter.active = false;
        emitter.stopRequested = false;
        return;
    }
    emitter.time += emitter.timeRate * dt;
    // An emitter gets at least one run, however short its duration: with 0.01 s and a dt of 0.02 s
    // the time reaches 2, is held at 1 for this update, and the next update frees the slot.
    if (emitter.time > 1.0f) {
        if (emitter.hasRun) {
            freeEmitter(&emitter);
            return;
        }
        emitter.time = 1.0f;
    }
    if (emitter.hasRun) {
        const Vector3 now = emitter.transform.transformPoint(emitter.localOffset);
        const Vector3 before = emitter.previousTransform.transformPoint(emitter.localOffset);
        emitter.velocity = dt > 0.0f ? (now - before) / dt : Vector3{};
    }
    const ParticleSystemDef& system = *emitter.system;
    const float rate = system.curve(7, emitter.time);
    const float rateVariation = system.curve(8, emitter.time);
    if (rate > 0.0f) {
        const Vector3 point = emitter.transform.transformPoint(emitter.localOffset);
        const float distance = currentCamera ? (point - currentCamera->position()).length() : 0.0f;
        // Thins emission with camera distance: full rate at the camera, 0.75 of it at 10000 units,
        // half from 20000 units on. Without a camera the rate stays full.
        const float f = std::clamp(1.0f - distance / 40000.0f, 0.5f, 1.0f);
        GraphicsRandom& random = *GraphicsRandom::instance();
        // Example with a steady rate of 10 and f = 1: from 0, a dt of 0.25 takes the timer to
        // -0.25, and three particles bring it to -0.15, -0.05 and 0.05. The 0.05 left over carries
        // into the next update, so the rate holds whatever the frame length.
        emitter.spawnTimer -= dt;
        // A rate so high that its interval vanishes against the timer would never end the loop:
        // one update spawns a poolful at the most.
        for (int spawned = 0; emitter.spawnTimer < 0.0f; ++spawned) {
            if (spawned == maxParticles) {
                emitter.spawnTimer = 0.0f;
                break;
            }
            const float fraction = random.unit();
            float interval = 1.0f;
            if (rateVariation <= 0.0f) {
                const float r = f * rate;
                interval = r == 0.0f ? 1.0f : 1.0f / r;
            } else {
                // Rate 10 with variation 4 at f = 0.5 draws from 3 to 7 particles per second, then
                // inverts that to an interval. The floor of 0.001 keeps the lower end positive
                // when the variation exceeds the rate.
                const float lo = f * std::max(rate - rateVariation, 0.001f);
                const float hi = f * (rate + rateVariation);
                if (lo > 0.0f && hi > 0.0f)
                    interval = 1.0f / random.between(lo, hi);
            }
            emitter.spawnTimer += interval;
            spawnParticle(emitter, fraction);
        }
    }
    // Stored after the spawning, since spawnParticle still needs the transform of the update
    // before.
    emitter.previousTransform = emitter.transform;
    emitter.hasRun = true;
}

// Gives up one live particle when the pool is full: the first in pool order that has aged, else
// the first that never ages. Particles spawned in this update still have age 0 and are normally
// spared; if nothing qualifies, the new particle is not made.
bool ParticleManager::makeRoom()
{
    int chosen = -1;
    for (int i = 0; i < liveCount_ && chosen < 0; ++i)
        if (particles_[static_cast<size_t>(i)].age > 0.0f)
            chosen = i;
    for (int i = 0; i < liveCount_ && chosen < 0; ++i)
        if (particles_[static_cast<size_t>(i)].ageRate == 0.0f)
            chosen = i;
    if (chosen < 0)
        return false;
    removeParticle(chosen);
    return true;
}

void ParticleManager::removeParticle(int index)
{
    // The last live particle fills the gap, so removal costs one copy but changes the pool order.
    // An index or pointer to a particle does not stay valid across this call.
    if (index != liveCount_ - 1)
        particles_[static_cast<size_t>(index)] = particles_[static_cast<size_t>(liveCount_ - 1)];
    --liveCount_;
}

void ParticleManager::spawnParticle(ParticleEmitter& emitter, float fraction)
{
    if (liveCount_ == maxParticles && !makeRoom())
        return;
    const ParticleSystemDef& system = *emitter.system;
    const float t = emitter.time;
    GraphicsRandom& random = *GraphicsRandom::instance();
    // The slot may hold a dead particle's values, so each field that updateParticle reads must be
    // set below. The draw fields are left to updateParticle.
    Particle2& particle = particles_[static_cast<size_t>(liveCount_++)];
    particle.system = &system;
    particle.spriteScale[0] = particle.spriteScale[1] = 1.0f;
    particle.spritePivot[0] = particle.spritePivot[1] = 0.0f;

    Vector3 spawn = emitter.localOffset;
    const float radius = system.curve(0, t);
    if (radius > 0.0f) {
        float dx = 0.0f;
        float dy = 0.0f;
        // Bounded: a point of the square falls in the disc with odds of pi/4 per try.
        for (int tries = 0; tries < 64; ++tries) {
            dx = random.between(-radius, radius);
            dy = random.between(-radius, radius);
            if (dx * dx + dy * dy <= radius * radius)
                break;
            // If all tries fail, the particle starts at the disc's centre.
            dx = dy = 0.0f;
        }
        spawn.x += dx;
        spawn.y += dy;
    }
    const Vector3 now = emitter.transform.transformPoint(spawn);
    if (emitter.hasRun) {
        // The same local point is taken through both transforms, and the particle is placed at a
        // random share of the way between them. A fast emitter thus leaves a trail instead of one
        // clump per frame.
        const Vector3 before = emitter.previousTransform.transformPoint(spawn);
        particle.position = before + (now - before) * fraction;
    } else {
        particle.position = now;
    }
    particle.sizeRandom = random.signFactor();
    particle.spinRandom = random.signFactor();
    const float maxRotation = system.curve(24, t);
    particle.rotation = random.between(-maxRotation, maxRotation);
    particle.alignToMotion = system.curve(25, 0.0f) != 0.0f;

    const float speedMiddle = system.curve(3, t);
    const float speedVariation = system.curve(4, t);
    const float speed = random.between(speedMiddle - speedVariation, speedMiddle + speedVariation);
    // Particles leave along local +y, with the speed as the vector's length; the turns below keep
    // that length.
    Vector3 direction{0.0f, speed, 0.0f};
    // Spread about the local x axis, then about the local z axis, each within its largest angle.
    const float spreadX = system.curve(1, t);
    if (spreadX > 0.0f)
        turn(direction.y, direction.z, random.between(-spreadX, spreadX) / degrees);
    const float spreadZ = system.curve(2, t);
    if (spreadZ > 0.0f)
        turn(direction.y, direction.x, random.between(-spreadZ, spreadZ) / degrees);
    particle.velocity = rotateVector(direction, emitter.transform) + emitter.velocity * system.curve(23, t);

    const float life = system.curve(5, t);
    const float lifeVariation = system.curve(6, t);
    // The lower end stops at 0: life 2 with variation 3 gives 0 to 5 seconds.
    const float lifeTime =
        lifeVariation > 0.0f ? random.between(std::max(life - lifeVariation, 0.0f), life + lifeVariation) : life;
    particle.age = 0.0f;
    // A life time of 0 would divide by zero; such a particle lives one second.
    particle.ageRate = lifeTime == 0.0f ? 1.0f : 1.0f / lifeTime;
}

bool ParticleManager::updateParticle(Particle2& particle, float dt)
{
    const ParticleSystemDef& system = *particle.system;
    float a = particle.age;
    // Velocity changes before the position does, using the curves at the age before this step.
    // Size, colour and frame below use the age after it.
    particle.velocity.y -= system.curve(12, a) * dt;
    const float dx = system.curve(9, a);
    if (dx > 0.0f)
        particle.velocity.x = decelerate(particle.velocity.x, dx * dt);
    const float dy = system.curve(10, a);
    if (dy != 0.0f)
        particle.velocity.y = decelerate(particle.velocity.y, dy * dt);
    const float dz = system.curve(11, a);
    if (dz != 0.0f)
        particle.velocity.z = decelerate(particle.velocity.z, dz * dt);
    particle.position += particle.velocity * dt;

    if (particle.alignToMotion) {
        if (currentCamera) {
            const Vector3 from = currentCamera->project(particle.position);
            const Vector3 to = currentCamera->project(particle.position + particle.velocity);
            const float aspect = currentCamera->screenHeight == 0
                ? 0.0f
                : static_cast<float>(currentCamera->screenWidth) / static_cast<float>(currentCamera->screenHeight);
            // The angle is measured from the screen's vertical: motion along +y gives 0 degrees,
            // along +x 90. The x difference is scaled by width over height so that both axes count
            // alike.
            particle.rotation = std::atan2((to.x - from.x) * aspect, to.y - from.y) * degrees;
        }
    } else {
        particle.rotation += (system.curve(21, a) * particle.spinRandom + system.curve(20, a)) * dt;
    }

    particle.age += particle.ageRate * dt;
    if (particle.age > 1.0f) {
        // Removal may put another particle in the place this reference names, so nothing may touch
        // it afterwards. The index comes from the address: the particle must be an element of the
        // pool.
        removeParticle(static_cast<int>(&particle - particles_.data()));
        return false;
    }
    a = particle.age;
    // sizeRandom is fixed at birth, so a particle keeps its place in the range: size 10, variation
    // 4 and -0.5 give 8.
    particle.size = std::max(system.curve(13, a) + particle.sizeRandom * system.curve(14, a), 0.0f);
    particle.drawSize = particle.size;
    particle.drawRotation = particle.rotation / degrees;
    // Opacity runs from 0 to 1 and is scaled here; the colours already run to 255. Opacity 0.5
    // with pure red gives 0x7FFF0000.
    particle.color = channel(system.curve(15, a) * 255.0f) << 24 | channel(system.curve(17, a)) << 16 |
        channel(system.curve(18, a)) << 8 | channel(system.curve(19, a));
    const int g = cellsPerSide(system.frameCount);
    const float frameValue = system.curve(22, a);
    // Frames outside the atlas show its nearest cell.
    const int frame = frameValue > 0.0f ? std::min(static_cast<int>(std::min(frameValue, 4096.0f)), g * g - 1) : 0;
    const int column = frame % g;
    const int row = frame / g;
    const float cell = 256.0f / static_cast<float>(g);
    // Each cell is drawn in by 1/256 of the texture on every side, which keeps neighbouring cells
    // out of the edges. Frame 6 of 16 is column 2, row 1: u runs from 129/256 to 191/256, v from
    // 65/256 to 127/256.
    particle.uvRect[0] = (cell * static_cast<float>(column) + 1.0f) / 256.0f;
    particle.uvRect[1] = (cell * static_cast<float>(row) + 1.0f) / 256.0f;
    particle.uvRect[2] = (cell * static_cast<float>(column + 1) - 1.0f) / 256.0f;
    particle.uvRect[3] = (cell * static_cast<float>(row + 1) - 1.0f) / 256.0f;
    return true;
}

void ParticleManager::draw(Renderer& renderer)
{
    if (!renderer.layerLocked)
        renderer.currentLayer = RenderNormal;
    // Particle positions are already in world space.
    renderer.worldTransform = Matrix43::identity();
    const Vector3 eye = currentCamera ? currentCamera->position() : Vector3{};
    for (int i = 0; i < liveCount_; ++i) {
        Particle2& particle = particles_[static_cast<size_t>(i)];
        particle.submit(renderer, (particle.position - eye).lengthSquared());
    }
}

void ParticleManager::beginPass()
{
    instance();
    SpriteBatch::instance()->begin();
}

void ParticleManager::endPass()
{
    instance();
    SpriteBatch::instance()->end();
}

} // namespace vx
