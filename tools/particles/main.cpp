// Writes particle.dat from its readable description:
//   particletool data/particles/systems.txt build/particle.dat
#include "ParticleDescription.h"
#include "graphics/ParticleFileWriter.h"

#include <cstdio>
#include <fstream>

// Returns 2 for wrong arguments and 1 when reading or writing fails. The output is not touched
// until the whole description has been read, so a faulty description leaves an earlier file as it
// was.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: particletool DESCRIPTION OUTPUT\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "particletool: cannot open %s\n", argv[1]);
        return 1;
    }
    vx::tools::ParticleDescription description;
    if (!description.read(in)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], description.error().c_str());
        return 1;
    }
    if (!vx::ParticleFileWriter::save(argv[2], vx::ParticleFileWriter::write(description.systems()))) {
        std::fprintf(stderr, "particletool: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
