/*
 * Keeps a drawable's particle settings as keyed values and prepares its drawing resources from
 * them. write stores the settings, restoreKey takes them back one key at a time in whatever order
 * they come, and onRestored then turns the finished settings into the particle array, vertex
 * buffer and material. render draws the first particleCount particles from that buffer, while
 * submit enqueues nothing.
 */
#include "graphics/ParticleSystem.h"

#include "brask/Assert.h"
#include "brask/Trace.h"
#include "brask/io/PersistableRegistration.h"
#include "brask/io/ScopedReader.h"
#include "brask/io/WriterScope.h"
#include "graphics/Device.h"
#include "graphics/HardwareVertexBuffer.h"
#include "graphics/Renderer.h"
#include "graphics/VertexBufferFactory.h"
#include "graphics/materials/TextureParam.h"

#include <array>
#include <utility>

namespace vx {

VX_REGISTER_PERSISTABLE(ParticleSystem)

namespace {

// The float keys in the order they are written.
constexpr std::array<std::pair<const char*, float ParticleSystem::*>, 13> leadingFloats = {{
    {"lifeSpanLow", &ParticleSystem::lifeSpanLow},
    {"lifeSpanHigh", &ParticleSystem::lifeSpanHigh},
    {"initialSpeedLow", &ParticleSystem::initialSpeedLow},
    {"initialSpeedHigh", &ParticleSystem::initialSpeedHigh},
    {"massLow", &ParticleSystem::massLow},
    {"massHigh", &ParticleSystem::massHigh},
    {"dragLow", &ParticleSystem::dragLow},
    {"dragHigh", &ParticleSystem::dragHigh},
    {"startSizeLow", &ParticleSystem::startSizeLow},
    {"startSizeHigh", &ParticleSystem::startSizeHigh},
    {"endSizeLow", &ParticleSystem::endSizeLow},
    {"endSizeHigh", &ParticleSystem::endSizeHigh},
    {"spawnRadius", &ParticleSystem::spawnRadius},
}};

} // namespace

bool ParticleSystem::render(int)
{
    if (particleCount <= 0)
        return true;
    auto* device = Device::instance()->device();
    // A missing device or buffer means nothing to draw, not an error: render returns true on every
    // path.
    if (!device || !vertexBuffer || !vertexBuffer->apply())
        return true;
    // Two triangles, so six vertices, per particle, matching the buffer made in onRestored.
    // particleCount must therefore not exceed maxParticles.
    const bool ok = device->drawPrimitive(platform::PrimitiveType::TriangleList, 0,
                                          static_cast<uint32_t>(particleCount) * 2) == platform::GraphicsResult::Ok;
    ASSERT(ok, "DrawPrimitive failed");
    return true;
}

void ParticleSystem::submit(Renderer& renderer, float)
{
    renderer.setSubmitter(*this, renderType_);
    // Its material was never made for drawing and it has no particles: a definition that puts
    // it among a visual's drawables is wrong, and nothing is enqueued.
    ASSERT(false, "particlesystem materials");
}

bool ParticleSystem::write(ScopedWriter& writer, bool, bool omitLabel)
{
    WriterScope scope(writer, *this, omitLabel);
    // restoreKey walks the same table, so a float added there is both written and read back.
    for (const auto& [key, field] : leadingFloats) {
        writer.writeKey(key);
        writer.writeFloat(this->*field, true);
    }
    writer.writeKey("maxParticles");
    writer.writeInt(maxParticles, true);
    writer.writeKey("spawnInterval");
    writer.writeFloat(spawnInterval, true);
    writer.writeKey("texture");
    writer.writeString(texture, true);
    writer.writeKey("emitAngleDelta");
    writer.writeFloat(emitAngleDelta, true);
    return writer.isGood();
}

bool ParticleSystem::restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey)
{
    unknownKey = false;
    bool end = false;
    for (const auto& [name, field] : leadingFloats) {
        // Reaching the end in place of a value counts as failure, here and for the other numbers
        // below.
        if (key == name)
            return reader.readFloat(this->*field, end, true) && !end;
    }
    if (key == "spawnInterval")
        return reader.readFloat(spawnInterval, end, true) && !end;
    if (key == "emitAngleDelta")
        return reader.readFloat(emitAngleDelta, end, true) && !end;
    if (key == "texture")
        return reader.expectString(texture);
    if (key == "maxParticles") {
        // Read into a local first, so a rejected value leaves maxParticles as it was. The range
        // check matters later: onRestored converts the number to an unsigned size and multiplies
        // it by six.
        int32_t value = 0;
        if (!reader.readInt(value, end, true) || end)
            return false;
        if (value < 0 || value > maxParticleBudget) {
            Trace::print("maxParticles %d outside 0 to %d", value, maxParticleBudget);
            return false;
        }
        maxParticles = value;
        return true;
    }
    // Keys not handled here go to the base class, which also gets unknownKey to report on.
    return Drawable::restoreKey(key, reader, unknownKey);
}

bool ParticleSystem::onRestored()
{
    // Must run after the last key, since it uses both maxParticles and texture. The array is sized
    // once for the whole budget, and old contents are replaced by fresh particles.
    particles.assign(static_cast<size_t>(maxParticles), Particle{});
    VertexDeclaration declaration;
    // A vertex is a position and a texture coordinate, five floats. A budget of 100 particles
    // makes a buffer of 600 vertices.
    declaration.addElement(platform::DeclType::Float3, platform::DeclUsage::Position);
    declaration.addElement(platform::DeclType::Float2, platform::DeclUsage::TexCoord);
    // The device makes no buffer of zero bytes: an empty budget gets an empty buffer of its own.
    if (maxParticles == 0)
        vertexBuffer = std::make_shared<HardwareVertexBuffer>(declaration, 0, nullptr);
    else
        vertexBuffer = VertexBufferFactory::instance()->createVertexBuffer(declaration, maxParticles * 6, false, false);
    material.effectName = "particle";
    material.setParam(std::make_shared<TextureParam>("tex0", texture));
    return true;
}

} // namespace vx
