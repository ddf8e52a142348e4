/*
 * Builds a particle file as bytes in memory, then saves it in one go. The version and the system
 * count come first, then the systems one after another. The append functions all add to the end of
 * the same vector, so their call order is the file's field order and must match what
 * ParticleManager::readSystem expects.
 */
#include "graphics/ParticleFileWriter.h"

#include "graphics/ParticleManager.h"

#include <cstdio>
#include <cstring>

namespace vx {

void ParticleFileWriter::appendU32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void ParticleFileWriter::appendF32(std::vector<uint8_t>& out, float value)
{
    uint32_t raw = 0;
    std::memcpy(&raw, &value, sizeof raw);
    appendU32(out, raw);
}

void ParticleFileWriter::appendText(std::vector<uint8_t>& out, const std::string& text)
{
    // The length counts the terminator: "abc" is stored as 4, then its three letters and a zero;
    // an empty text as 1 and a zero.
    appendU32(out, static_cast<uint32_t>(text.size() + 1));
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

void ParticleFileWriter::appendCurve(std::vector<uint8_t>& out, const ValueCurve& curve)
{
    out.push_back(curve.linear ? 1 : 0);
    appendU32(out, static_cast<uint32_t>(curve.points.size()));
    for (const auto& point : curve.points) {
        appendF32(out, point.time);
        appendF32(out, point.value);
    }
}

void ParticleFileWriter::appendSystem(std::vector<uint8_t>& out, const ParticleSystemDef& system, bool version24)
{
    appendU32(out, ParticleManager::systemMagic);
    appendText(out, system.name);
    appendText(out, system.textureName);
    appendText(out, system.extraText);
    appendF32(out, system.startDelay);
    appendF32(out, system.duration);
    out.push_back(system.additive ? 1 : 0);
    // Version 23 has no such field; the manager then takes one frame.
    if (version24)
        appendU32(out, static_cast<uint32_t>(system.frameCount));
    appendU32(out, ParticleSystemDef::curveCount);
    for (const ValueCurve& curve : system.curves)
        appendCurve(out, curve);
}

std::vector<uint8_t> ParticleFileWriter::write(const std::vector<ParticleSystemDef>& systems, bool version24)
{
    std::vector<uint8_t> out;
    appendU32(out, version24 ? ParticleManager::version24 : ParticleManager::version23);
    appendU32(out, static_cast<uint32_t>(systems.size()));
    for (const auto& system : systems)
        appendSystem(out, system, version24);
    return out;
}

bool ParticleFileWriter::save(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first in the test so that the file is closed even after a short write; a
    // failed final flush counts as failure too.
    return std::fclose(file) == 0 && written;
}

} // namespace vx
