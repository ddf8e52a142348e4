#pragma once

#include "graphics/ParticleSystemDef.h"

#include <istream>
#include <string>
#include <vector>

namespace vx::tools {

// The readable form of particle.dat (data/particles/systems.txt):
//
//   system projectileSmoke            # a name of at most 32 bytes
//       texture particles/smoke.png
//       additive no                   # yes: glowing, added onto the scene
//       frames 4                      # atlas frames: 1, 4, 16 or 64
//       delay 0                       # seconds before it starts
//       duration 0                    # seconds of one run; 0: until stopped
//       curve rate linear 0:40 1:10   # a curve by name: linear or eased, then time:value keys
//   end
//
// A curve left out is the constant 0. The curve names, in file order, are in curveNames.
class ParticleDescription {
public:
    static const char* const curveNames[ParticleSystemDef::curveCount];

    // False with `error` ("line N: ...") at the first fault.
    bool read(std::istream& in);
    const std::vector<ParticleSystemDef>& systems() const { return systems_; }
    const std::string& error() const { return error_; }

private:
    bool fail(int line, const std::string& message);

    std::vector<ParticleSystemDef> systems_;
    std::string error_;
};

} // namespace vx::tools
