#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace vx {

// Little-endian fields of particle.dat from an open C file, each read checked; knows how many
// bytes the file has left, so that no count from the file makes us allocate beyond it.
class ParticleFileReader {
public:
    explicit ParticleFileReader(std::FILE* file);

    bool u8(uint8_t& value);
    bool u32(uint32_t& value);
    bool i32(int32_t& value);
    bool f32(float& value);
    // A length-prefixed, zero-terminated text block of at most `capacity` bytes (terminator
    // included); false when it is longer, empty or lacks its terminator.
    bool text(std::string& value, uint32_t capacity);
    // Bytes from the position to the end of the file.
    uint64_t remaining() const;

private:
    bool bytes(void* data, size_t size);

    std::FILE* file_;
    uint64_t size_ = 0;
};

} // namespace vx
