#include "graphics/GraphicsRandom.h"

namespace vx {

namespace {

uint64_t splitMix(uint64_t& x)
{
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

} // namespace

void GraphicsRandom::seed(uint64_t value)
{
    state_[0] = splitMix(value);
    state_[1] = splitMix(value);
}

// xorshift128+: fast, and good enough for looks.
uint64_t GraphicsRandom::next()
{
    uint64_t s1 = state_[0];
    const uint64_t s0 = state_[1];
    state_[0] = s0;
    s1 ^= s1 << 23;
    state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return state_[1] + s0;
}

uint32_t GraphicsRandom::nextInt()
{
    return static_cast<uint32_t>(next() >> 33);
}

float GraphicsRandom::unit()
{
    // 24 bits: every value is exact in a float, and 1 itself can come up.
    return static_cast<float>(next() >> 40) / static_cast<float>((1u << 24) - 1u);
}

float GraphicsRandom::between(float lo, float hi)
{
    return hi == lo ? lo : lo + unit() * (hi - lo);
}

} // namespace vx
