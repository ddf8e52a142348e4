#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vx::platform {

// One linked program as the program cache keeps it in a file: the driver's binary with the whole
// key it was made under (the driver's four identity texts, the binary format and both sources).
// A file holds its key so that a load compares it in full: a file name two keys share is a miss.
struct GlProgramEntry {
    std::string vendor;
    std::string renderer;
    std::string version;
    std::string shadingLanguageVersion;
    uint32_t format = 0;
    std::string vertexSource;
    std::string fragmentSource;
    std::string binary;

    // Far above any program of ours; a larger file is not one of ours.
    static constexpr size_t maxBytes = 16u << 20;

    bool sameKey(const GlProgramEntry& other) const;
    // The file name: a hash of the key in hex. It only spreads entries.
    std::string fileName() const;
    // The file's bytes, checked as a whole by a hash.
    std::string bytes() const;
    // Nothing when the bytes are short, damaged or too long.
    static std::optional<GlProgramEntry> read(std::string_view bytes);
};

} // namespace vx::platform
