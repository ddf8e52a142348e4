/*
 * Turns 64 bytes of text into two bit masks, one for bytes that are not white space and one for
 * bytes that end a word. A byte table defines the classes for the plain loop; on x86-64, three
 * vector versions get the same masks from two small tables indexed by half bytes. Callers choose a
 * method the processor offers, through fastest or available, and fetch its function from
 * classifier, or let TextBlock::of pad and classify a block that may be short.
 */
#include "brask/io/TextBlock.h"

#include <array>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#define VX_TEXT_BLOCK_VECTORS 1
#endif

namespace vx {

namespace {

enum BlockBit : uint8_t { BlockWhite = 1, BlockWordEnd = 2 };

// Filled at compile time from the header's byte lists. The nibble tables below state the same
// classes by hand, so a byte added to the lists must be added there too, or the methods would
// disagree.
constexpr std::array<uint8_t, 256> blockByteBits = [] {
    std::array<uint8_t, 256> table{};
    for (const char c : TextBlock::whiteBytes)
        table[static_cast<unsigned char>(c)] = BlockWhite | BlockWordEnd;
    for (const char c : TextBlock::oneCharBytes)
        table[static_cast<unsigned char>(c)] = BlockWordEnd;
    table['"'] = BlockWordEnd;
    table['/'] = BlockWordEnd;
    return table;
}();

// What stands for the places past the text in a block cut short: a one-character token.
constexpr char blockFiller = ';';

TextBlock classifyBytewise(const char* at)
{
    uint64_t white = 0;
    uint64_t wordEnds = 0;
    for (size_t i = 0; i < TextBlock::size; ++i) {
        const uint8_t bits = blockByteBits[static_cast<unsigned char>(at[i])];
        white |= static_cast<uint64_t>(bits & BlockWhite) << i;
        // BlockWordEnd is the higher of the two flags, so the shift drops BlockWhite and leaves 0
        // or 1 to move to bit i.
        wordEnds |= static_cast<uint64_t>(bits >> 1) << i;
    }
    return TextBlock{~white, wordEnds};
}

#if VX_TEXT_BLOCK_VECTORS
// Each byte's classes from two table look-ups, one by its low and one by its high four bits, the
// two results and-ed: a class bit survives only for the bytes of that class.
//   bit 0: tab, line feed, carriage return (high 0)    bit 1: space (high 2)
//   bit 2: '"', '(', ')', ',', '/' (high 2)           bit 3: ';', '<', '=', '>' (high 3)
//   bit 4: '[', ']' (high 5) and '{', '}' (high 7)
// White space is bits 0 and 1; every class ends a word. Bytes from 0x80 on have a high half the
// table maps to nothing.
constexpr uint8_t nibbleLow[16] = {2, 0, 4, 0, 0, 0, 0, 0, 4, 1 | 4, 1, 8 | 16, 4 | 8, 1 | 8 | 16, 8, 4};
// ';' is 0x3b: low entry 11 gives 8 | 16, high entry 3 gives 8, and the and leaves 8, so it ends a
// word. '+' is 0x2b: the same low entry meets 2 | 4 and leaves 0, so it belongs to a word.
constexpr uint8_t nibbleHigh[16] = {1, 0, 2 | 4, 8, 0, 16, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0};

// The tables repeated for every sixteen-byte lane of the widest vector: a byte is looked up in its
// own lane.
struct alignas(64) LaneTable {
    // The aligned loads below take the first 16, the first 32 or all 64 of these bytes.
    uint8_t bytes[64];
};

constexpr LaneTable lanes(const uint8_t (&table)[16])
{
    LaneTable repeated{};
    for (size_t i = 0; i < 64; ++i)
        repeated.bytes[i] = table[i % 16];
    return repeated;
}

constexpr LaneTable nibbleLowTable = lanes(nibbleLow);
constexpr LaneTable nibbleHighTable = lanes(nibbleHigh);

// Built for SSSE3 whatever the rest of the program targets, so it may run only where available
// answers true for Vector16.
[[gnu::target("ssse3")]] TextBlock classifyVector16(const char* at)
{
    const __m128i low = _mm_load_si128(reinterpret_cast<const __m128i*>(nibbleLowTable.bytes));
    const __m128i high = _mm_load_si128(reinterpret_cast<const __m128i*>(nibbleHighTable.bytes));
    const __m128i nibble = _mm_set1_epi8(0x0f);
    const __m128i zero = _mm_setzero_si128();
    uint64_t nonWhite = 0;
    uint64_t words = 0;
    for (int quarter = 0; quarter < 4; ++quarter) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * quarter));
        // The shuffle yields zero for an index with its top bit set, so the low half is masked
        // first. The shift works on 16-bit units and drags in bits of the neighbouring byte, which
        // the same mask clears.
        const __m128i classes = _mm_and_si128(_mm_shuffle_epi8(low, _mm_and_si128(bytes, nibble)),
            _mm_shuffle_epi8(high, _mm_and_si128(_mm_srli_epi16(bytes, 4), nibble)));
        // The 3 picks class bits 0 and 1, the white-space ones.
        const __m128i notWhite = _mm_cmpeq_epi8(_mm_and_si128(classes, _mm_set1_epi8(3)), zero);
        nonWhite |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(notWhite))) << (16 * quarter);
        words |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(classes, zero))))
            << (16 * quarter);
    }
    // words marks the bytes of no class, so its complement marks the word ends.
    return TextBlock{nonWhite, ~words};
}

[[gnu::target("avx2")]] TextBlock classifyVector32(const char* at)
{
    const __m256i low = _mm256_load_si256(reinterpret_cast<const __m256i*>(nibbleLowTable.bytes));
    const __m256i high = _mm256_load_si256(reinterpret_cast<const __m256i*>(nibbleHighTable.bytes));
    const __m256i nibble = _mm256_set1_epi8(0x0f);
    const __m256i zero = _mm256_setzero_si256();
    uint64_t nonWhite = 0;
    uint64_t words = 0;
    for (int half = 0; half < 2; ++half) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32 * half));
        const __m256i classes = _mm256_and_si256(_mm256_shuffle_epi8(low, _mm256_and_si256(bytes, nibble)),
            _mm256_shuffle_epi8(high, _mm256_and_si256(_mm256_srli_epi16(bytes, 4), nibble)));
        const __m256i notWhite = _mm256_cmpeq_epi8(_mm256_and_si256(classes, _mm256_set1_epi8(3)), zero);
        // The mask comes as a signed int; without the uint32_t step a set bit 31 would be extended
        // over the upper half of the 64-bit mask.
        nonWhite |= static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(notWhite))) << (32 * half);
        words |= static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(classes, zero))))
            << (32 * half);
    }
    return TextBlock{nonWhite, ~words};
}

[[gnu::target("avx512f,avx512bw")]] TextBlock classifyVector64(const char* at)
{
    const __m512i low = _mm512_load_si512(nibbleLowTable.bytes);
    const __m512i high = _mm512_load_si512(nibbleHighTable.bytes);
    const __m512i nibble = _mm512_set1_epi8(0x0f);
    const __m512i bytes = _mm512_loadu_si512(at);
    const __m512i classes = _mm512_and_si512(_mm512_shuffle_epi8(low, _mm512_and_si512(bytes, nibble)),
        _mm512_shuffle_epi8(high, _mm512_and_si512(_mm512_srli_epi16(bytes, 4), nibble)));
    // testn sets a bit where the and is zero and test where it is not, so both masks come out
    // without a complement.
    return TextBlock{_mm512_testn_epi8_mask(classes, _mm512_set1_epi8(3)), _mm512_test_epi8_mask(classes, classes)};
}
#endif

} // namespace

bool TextBlock::available(Method method)
{
#if VX_TEXT_BLOCK_VECTORS
    // Lets the checks below work even when this runs early, from a static initializer.
    __builtin_cpu_init();
    if (method == Method::Vector64)
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    if (method == Method::Vector32)
        return __builtin_cpu_supports("avx2");
    if (method == Method::Vector16)
        return __builtin_cpu_supports("ssse3");
#endif
    return method == Method::Bytewise;
}

TextBlock::Method TextBlock::fastest()
{
    static const Method method = [] {
        // Widest first, so the first method on offer wins; the static keeps the answer for later
        // calls.
        for (const Method widest : {Method::Vector64, Method::Vector32, Method::Vector16}) {
            if (available(widest))
                return widest;
        }
        return Method::Bytewise;
    }();
    return method;
}

// Does not ask the processor: the method must be one that available accepts. Where the vector
// versions are not built, every method gets the bytewise function.
TextBlock::Classifier TextBlock::classifier(Method method)
{
#if VX_TEXT_BLOCK_VECTORS
    if (method == Method::Vector64)
        return classifyVector64;
    if (method == Method::Vector32)
        return classifyVector32;
    if (method == Method::Vector16)
        return classifyVector16;
#endif
    (void)method;
    return classifyBytewise;
}

TextBlock TextBlock::of(const char* at, size_t count, Method method)
{
    char padded[size];
    // A short block is copied so that the classifier does not read past the text. With count 3,
    // bits 3 to 63 are set in both masks, so a search for a set bit stops at 3 at the latest.
    if (count < size) {
        std::memset(padded, blockFiller, size);
        std::memcpy(padded, at, count);
        at = padded;
    }
    return classifier(method)(at);
}

} // namespace vx
