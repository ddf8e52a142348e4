#pragma once

#include "graphics/ParticleSystemDef.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vx {

// Writes particle.dat (version 24, or 23 without frame counts) from system definitions: what the
// particle tool makes from data/particles, and what the tests read back.
class ParticleFileWriter {
public:
    // The whole file, systems in the order given.
    static std::vector<uint8_t> write(const std::vector<ParticleSystemDef>& systems, bool version24 = true);
    // One system record, magic included.
    static void appendSystem(std::vector<uint8_t>& out, const ParticleSystemDef& system, bool version24 = true);
    static void appendU32(std::vector<uint8_t>& out, uint32_t value);
    static void appendF32(std::vector<uint8_t>& out, float value);
    static void appendText(std::vector<uint8_t>& out, const std::string& text);
    static void appendCurve(std::vector<uint8_t>& out, const ValueCurve& curve);
    static bool save(const std::string& path, const std::vector<uint8_t>& bytes);
};

} // namespace vx
