#pragma once

#include "platform/graphics/ArgbImage.h"
#include "platform/graphics/FontLibrary.h"
#include "support/TempDir.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace vx::test {

// The bytes of a font file of the bundled data/fonts folder; empty when it is missing.
inline std::vector<uint8_t> shippedFont(const std::string& name)
{
    const char* source = std::getenv("VX_SOURCE_DIR");
    const std::string bytes = fileBytes(std::string(source ? source : ".") + "/data/fonts/" + name);
    return {bytes.begin(), bytes.end()};
}

// A font library whose fallback is the shipped sans face, as the game sets it up.
inline void useShippedFallback(platform::FontLibrary& library)
{
    library.setFallbackLoader([] { return shippedFont(platform::FontLibrary::fallbackFile); });
}

} // namespace vx::test
