#include "brask/io/Adler32.h"

#include <algorithm>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vx::Adler32 {

namespace {

constexpr uint32_t modulus = 65521;
// The most bytes after which the second sum, started below the modulus, still fits 32 bits:
// 255 n (n + 1) / 2 + (n + 1) (modulus - 1) < 2^32.
constexpr size_t longestRun = 5552;

#if defined(__SSE2__)
uint32_t lanesSum(__m128i v)
{
    v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2)));
    v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 3, 0, 1)));
    return static_cast<uint32_t>(_mm_cvtsi128_si32(v));
}

// Sixteen bytes at a time for count / 16 groups; answers the bytes taken. Every sum is the one
// the byte-by-byte loop reaches, which stays within 32 bits over a run.
size_t addGroups(const unsigned char* bytes, size_t count, uint32_t& a, uint32_t& b)
{
    const size_t groups = count / 16;
    if (groups == 0)
        return 0;
    const __m128i zero = _mm_setzero_si128();
    // Byte i of a group adds (16 - i) times itself to the second sum.
    const __m128i lowWeights = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
    const __m128i highWeights = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
    __m128i firstSums = zero;   // the bytes' sum, in two lanes
    __m128i earlierSums = zero; // for each group, the sum of the bytes of the groups before it
    __m128i weighted = zero;    // each group's own weighted sum
    for (size_t g = 0; g < groups; ++g) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + g * 16));
        earlierSums = _mm_add_epi32(earlierSums, firstSums);
        firstSums = _mm_add_epi32(firstSums, _mm_sad_epu8(v, zero));
        weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(v, zero), lowWeights));
        weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(v, zero), highWeights));
    }
    b += 16 * a * static_cast<uint32_t>(groups) + 16 * lanesSum(earlierSums) + lanesSum(weighted);
    a += lanesSum(firstSums);
    return groups * 16;
}
#else
size_t addGroups(const unsigned char*, size_t, uint32_t&, uint32_t&)
{
    return 0;
}
#endif

} // namespace

uint32_t update(uint32_t adler, std::string_view bytes)
{
    uint32_t a = adler & 0xffff;
    uint32_t b = adler >> 16;
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t left = bytes.size();
    while (left > 0) {
        const size_t run = std::min(left, longestRun);
        const size_t grouped = addGroups(at, run, a, b);
        for (size_t i = grouped; i < run; ++i) {
            a += at[i];
            b += a;
        }
        a %= modulus;
        b %= modulus;
        at += run;
        left -= run;
    }
    return (b << 16) | a;
}

} // namespace vx::Adler32
