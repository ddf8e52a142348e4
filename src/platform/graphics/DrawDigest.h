#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vx::platform {

class EffectState;

// What a frame would draw, folded into one number: while a device takes a frame's calls for the
// digest only, it and its effects and fonts draw nothing and add each draw with everything it
// reads (buffers' bytes, effect values, textures' pictures, the target) instead. Two frames of
// one digest draw the same pixels, so the second need not be drawn. Whatever is not added by its
// contents is added by a DigestIdentity, never by an address. Shared by a device with the effects
// and fonts it makes.
class DrawDigest {
public:
    bool active() const { return active_; }
    // Starts a digest: from here the device's calls are only added.
    void begin()
    {
        active_ = true;
        value_ = seed;
        effect = nullptr;
        target = 0;
        drawnTargets.clear();
    }
    // The digest as the calls so far make it.
    uint64_t value() const { return value_; }
    // Ends the digest and answers it.
    uint64_t end()
    {
        active_ = false;
        effect = nullptr;
        drawnTargets.clear();
        return value_;
    }

    void addBytes(const void* data, size_t bytes) { value_ = hash(data, bytes, value_); }
    void addText(std::string_view text)
    {
        add(text.size());
        addBytes(text.data(), text.size());
    }
    template <class T>
    void add(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        addBytes(&value, sizeof value);
    }
    // What one draw call reads besides the effect in its pass and the target (added with it).
    struct Draw {
        uint32_t type = 0;  // the PrimitiveType
        bool indexed = false;
        int32_t baseVertex = 0;
        uint32_t minIndex = 0;
        uint32_t vertexCount = 0;
        uint32_t start = 0;  // start vertex, or start index when indexed
        uint32_t primitiveCount = 0;
        uint64_t vertices = 0;  // stream 0's bytes (MemoryBuffer::contentHash)
        uint32_t offset = 0;
        uint32_t stride = 0;
        uint64_t declaration = 0;  // its identity: declarations never change
        uint64_t indices = 0;  // the index buffer's bytes, when indexed
    };
    // The draw, the effect in its pass (its values and textures) and the target.
    void addDraw(const Draw& draw);
    // A clear of the target.
    void addClear(uint32_t flags, uint32_t color, float z, uint32_t stencil);

    // Something whose picture cannot be told: this digest matches no other.
    void addNeverSame() { add(++neverSame_); }
    // The texture (by identity) was drawn into during this digest: its picture is what the
    // digest's own calls made of it, not the one it had before.
    bool drawnThisDigest(uint64_t texture) const
    {
        for (const uint64_t drawn : drawnTargets)
            if (drawn == texture)
                return true;
        return false;
    }

    // A fast 64-bit hash of bytes (eight at a time), chained from `value`.
    static uint64_t hash(const void* data, size_t bytes, uint64_t value)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        const auto mix = [&value](uint64_t word) {
            value ^= word + 0x9e3779b97f4a7c15ull + (value << 6) + (value >> 2);
            value *= 0xff51afd7ed558ccdull;
            value ^= value >> 32;
        };
        for (; bytes >= 8; bytes -= 8, p += 8) {
            uint64_t word = 0;
            std::memcpy(&word, p, 8);
            mix(word);
        }
        uint64_t tail = bytes;
        for (size_t i = 0; i < bytes; ++i)
            tail = (tail << 8) | p[i];
        mix(tail);
        return value;
    }
    static constexpr uint64_t seed = 0xcbf29ce484222325ull;

    // The effect in a pass, whose values the next draw reads (null outside passes).
    const EffectState* effect = nullptr;
    // The identity of the render target the calls draw into (0: the back buffer).
    uint64_t target = 0;
    std::vector<uint64_t> drawnTargets;

private:
    bool active_ = false;
    uint64_t value_ = seed;
    uint64_t neverSame_ = 0;
};

} // namespace vx::platform
