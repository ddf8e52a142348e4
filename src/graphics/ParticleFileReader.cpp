/*
 * Decodes the little-endian fields of a particle file from a C file that the caller opens and
 * closes. The wider fields are built on u32, and each getter moves the position kept in the FILE
 * itself, so several readers can take turns on one file. The size is measured once, on
 * construction.
 */
#include "graphics/ParticleFileReader.h"

#include <cstring>
#include <vector>

namespace vx {

ParticleFileReader::ParticleFileReader(std::FILE* file) : file_(file)
{
    const long at = std::ftell(file_);
    if (at >= 0 && std::fseek(file_, 0, SEEK_END) == 0) {
        const long end = std::ftell(file_);
        if (end >= 0)
            size_ = static_cast<uint64_t>(end);
        std::fseek(file_, at, SEEK_SET);
    }
}

uint64_t ParticleFileReader::remaining() const
{
    const long at = std::ftell(file_);
    return at < 0 || static_cast<uint64_t>(at) > size_ ? 0 : size_ - static_cast<uint64_t>(at);
}

bool ParticleFileReader::bytes(void* data, size_t size)
{
    return std::fread(data, 1, size, file_) == size;
}

bool ParticleFileReader::u8(uint8_t& value)
{
    return bytes(&value, 1);
}

bool ParticleFileReader::u32(uint32_t& value)
{
    uint8_t b[4];
    if (!bytes(b, 4))
        return false;
    // Built byte by byte, so the host's byte order does not matter: 24 00 43 F3 gives 0xF3430024.
    value = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
        static_cast<uint32_t>(b[3]) << 24;
    return true;
}

bool ParticleFileReader::i32(int32_t& value)
{
    uint32_t raw = 0;
    if (!u32(raw))
        return false;
    value = static_cast<int32_t>(raw);
    return true;
}

bool ParticleFileReader::f32(float& value)
{
    uint32_t raw = 0;
    if (!u32(raw))
        return false;
    std::memcpy(&value, &raw, sizeof value);
    return true;
}

bool ParticleFileReader::text(std::string& value, uint32_t capacity)
{
    uint32_t length = 0;
    if (!u32(length) || length == 0 || length > capacity)
        return false;
    std::vector<char> block(length);
    if (!bytes(block.data(), length) || block.back() != '\0')
        return false;
    // Copies up to the first zero, so bytes between an inner zero and the final one are dropped.
    value.assign(block.data());
    return true;
}

} // namespace vx
