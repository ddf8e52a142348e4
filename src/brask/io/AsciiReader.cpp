#include "brask/io/AsciiReader.h"

#include "brask/Base64.h"
#include "brask/StringUtils.h"
#include "brask/Trace.h"
#include "brask/io/NumberText.h"
#include "brask/io/TextBlock.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vx {

namespace {

// What each byte means between and inside tokens.
enum ByteClass : uint8_t { WordByte, WhiteByte, OneCharByte, QuoteByte, SlashByte };

constexpr std::array<uint8_t, 256> byteClasses = [] {
    std::array<uint8_t, 256> table{};
    table.fill(WordByte);
    for (const char c : TextBlock::whiteBytes)
        table[static_cast<unsigned char>(c)] = WhiteByte;
    for (const char c : TextBlock::oneCharBytes)
        table[static_cast<unsigned char>(c)] = OneCharByte;
    table['"'] = QuoteByte;
    table['/'] = SlashByte;
    return table;
}();

uint8_t byteClass(char c)
{
    return byteClasses[static_cast<unsigned char>(c)];
}

bool isOneCharToken(char c)
{
    return byteClass(c) == OneCharByte;
}

bool isWhite(char c)
{
    return byteClass(c) == WhiteByte;
}

// The tabs from at on, eight at a time where the buffer has eight more bytes: a line of a deep
// object starts with many.
[[gnu::always_inline]] inline const char* skipTabs(const char* at, const char* end)
{
    if constexpr (std::endian::native == std::endian::little) {
        constexpr uint64_t tabs = 0x0909090909090909ull;
        while (end - at >= 8) {
            uint64_t bytes = 0;
            std::memcpy(&bytes, at, 8);
            if (const uint64_t other = bytes ^ tabs)
                return at + (std::countr_zero(other) >> 3);
            at += 8;
        }
    }
    while (at != end && *at == '\t')
        ++at;
    return at;
}

// The end of the word bytes from at on: sixteen at a time while the buffer has sixteen more, then
// four at a time while it has four.
[[gnu::always_inline]] inline const char* wordEnd(const char* at, const char* end)
{
#if defined(__SSE2__)
    // Every byte that ends a word is below '@' but no digit (compared signed: also the bytes from
    // 0x80 on), or a bracket or brace ('[' and ']' are '{' and '}' but for one bit, '\\' and '|'
    // lie between them). The few word bytes among these ('-', '.', ':', '?', '\\', '|', control
    // and UTF-8 bytes) are passed over by the table.
    while (end - at >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i digitsFrom0 = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
        const __m128i digits = _mm_cmpeq_epi8(_mm_min_epu8(digitsFrom0, _mm_set1_epi8(9)), digitsFrom0);
        const __m128i low = _mm_andnot_si128(digits, _mm_cmplt_epi8(bytes, _mm_set1_epi8('@')));
        const __m128i bracesFrom = _mm_sub_epi8(_mm_or_si128(bytes, _mm_set1_epi8(0x20)), _mm_set1_epi8('{'));
        const __m128i braces = _mm_cmpeq_epi8(_mm_min_epu8(bracesFrom, _mm_set1_epi8(2)), bracesFrom);
        for (auto candidates = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(low, braces)));
             candidates != 0; candidates &= candidates - 1) {
            const char* const candidate = at + std::countr_zero(candidates);
            if (byteClass(*candidate) != WordByte)
                return candidate;
        }
        at += 16;
    }
#endif
    while (end - at >= 4) {
        if (byteClass(at[0]) != WordByte)
            return at;
        if (byteClass(at[1]) != WordByte)
            return at + 1;
        if (byteClass(at[2]) != WordByte)
            return at + 2;
        if (byteClass(at[3]) != WordByte)
            return at + 3;
        at += 4;
    }
    while (at != end && byteClass(*at) == WordByte)
        ++at;
    return at;
}

// White space from at on. Inlined: it runs before every token.
[[gnu::always_inline]] inline const char* skipWhite(const char* at, const char* end)
{
    while (at != end) {
        const char c = *at;
        if (c == '\n') {
            at = skipTabs(at + 1, end);
        } else if (c == ' ' || c == '\t' || c == '\r') {
            ++at;
        } else {
            break;
        }
    }
    return at;
}

// The end of a word from at on that may hold slashes starting no comment ("units/infantry"), or
// nullptr where the buffer's end or a comment leaves the word to the state machine.
[[gnu::always_inline]] inline const char* slashWordEnd(const char* at, const char* end)
{
    for (;;) {
        at = wordEnd(at, end);
        if (at == end)
            return nullptr;
        if (byteClass(*at) != SlashByte)
            return at;
        if (at + 1 == end || at[1] == '/' || at[1] == '*')
            return nullptr;
        ++at;
    }
}

// slashWordEnd for the token scan, where a slash inside a word is rare: out of line, so that the
// scan saves no registers for it.
[[gnu::noinline]] const char* slashWordEndOutOfLine(const char* at, const char* end)
{
    return slashWordEnd(at, end);
}

// The bytes of a quoted string from at (just after its opening quote) up to its closing quote or
// a backslash, or to the end of the buffer.
[[gnu::always_inline]] inline const char* quotedEnd(const char* at, const char* end)
{
#if defined(__SSE2__)
    // Sixteen bytes at a time while the buffer has sixteen more.
    while (end - at >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i stops = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\')));
        if (const auto stop = static_cast<unsigned>(_mm_movemask_epi8(stops)))
            return at + std::countr_zero(stop);
        at += 16;
    }
#endif
    while (at != end && *at != '"' && *at != '\\')
        ++at;
    return at;
}

// The line feeds from at up to end: lines are counted only where a line number is asked for and
// where the reader leaves a buffer, not by every read.
int countFeeds(const char* at, const char* end)
{
    int count = 0;
#if defined(__SSE2__)
    // Sixty-four bytes a step, each byte's count summed in its own lane for up to 63 steps.
    const __m128i feed = _mm_set1_epi8('\n');
    const auto feeds = [&](const char* p) {
        return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), feed);
    };
    while (end - at >= 64) {
        const auto steps = std::min<ptrdiff_t>((end - at) / 64, 63);
        __m128i counts = _mm_setzero_si128();
        for (ptrdiff_t i = 0; i < steps; ++i, at += 64) {
            counts = _mm_sub_epi8(counts, feeds(at));
            counts = _mm_sub_epi8(counts, feeds(at + 16));
            counts = _mm_sub_epi8(counts, feeds(at + 32));
            counts = _mm_sub_epi8(counts, feeds(at + 48));
        }
        const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
        count += _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
    }
#endif
    for (; at != end; ++at)
        count += *at == '\n' ? 1 : 0;
    return count;
}

// The keywords by their first byte: no two of them start alike, so one look at the first byte
// and the length turns away nearly every other word without a compare.
struct Keyword {
    std::string_view text;
    int code = AsciiReader::Word;
};

constexpr std::array<Keyword, 256> keywordsByFirstByte = [] {
    std::array<Keyword, 256> table{};
    for (const Keyword& keyword : {Keyword{"true", AsciiReader::TrueWord}, Keyword{"blob", AsciiReader::BlobWord},
             Keyword{"array", AsciiReader::ArrayWord}, Keyword{"false", AsciiReader::FalseWord},
             Keyword{"object", AsciiReader::ObjectWord}, Keyword{"defined", AsciiReader::DefinedWord},
             Keyword{"_dictionary", AsciiReader::DictionaryWord}})
        table[static_cast<unsigned char>(keyword.text[0])] = keyword;
    return table;
}();

// The length of the keyword of each first byte (0: none), in a byte each: most words are turned
// away by one look at it.
constexpr std::array<uint8_t, 256> keywordLengths = [] {
    std::array<uint8_t, 256> table{};
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<uint8_t>(keywordsByFirstByte[i].text.size());
    return table;
}();

// Every keyword has 4 to 16 bytes: keywordCode compares one in two overlapping loads.
static_assert(std::all_of(keywordsByFirstByte.begin(), keywordsByFirstByte.end(),
    [](const Keyword& keyword) { return keyword.text.empty() || (keyword.text.size() >= 4 && keyword.text.size() <= 16); }));

// The code of a word that is a keyword, else Word. Inlined, and without a call: it runs for every
// word, and a call on the way would make the token path save registers for every token.
[[gnu::always_inline]] inline int keywordCode(std::string_view text)
{
    if (text.empty())
        return AsciiReader::Word;
    const size_t size = text.size();
    if (keywordLengths[static_cast<unsigned char>(text[0])] != size)
        return AsciiReader::Word;
    const Keyword& keyword = keywordsByFirstByte[static_cast<unsigned char>(text[0])];
    const bool same = size >= 8 ? detail::sameEnds<uint64_t>(text.data(), keyword.text.data(), size)
                                : detail::sameEnds<uint32_t>(text.data(), keyword.text.data(), size);
    return same ? keyword.code : AsciiReader::Word;
}

// "digits" or "-digits", up to nine digits, from at: their int and the byte after them, or nullptr
// for anything else. What NumberText::parseInt makes of the same text.
[[gnu::always_inline]] inline const char* shortIntDigits(const char* at, const char* end, int32_t& value)
{
    const bool negative = at != end && *at == '-';
    const char* const digits = at + (negative ? 1 : 0);
    const char* p = digits;
    uint32_t magnitude = 0;
    while (p != end && p - digits < 10 && static_cast<unsigned char>(*p - '0') < 10) {
        magnitude = magnitude * 10 + static_cast<uint32_t>(*p - '0');
        ++p;
    }
    if (p == digits || p - digits > 9)
        return nullptr;
    value = negative ? -static_cast<int32_t>(magnitude) : static_cast<int32_t>(magnitude);
    return p;
}

// The bytes writtenShortInt may look at.
constexpr size_t shortIntRoom = 11;

// shortIntDigits with at least shortIntRoom bytes at `at`, so that no byte needs a bounds check:
// numbers of the written form come by the thousand.
[[gnu::always_inline]] inline const char* writtenShortInt(const char* at, int32_t& value)
{
    const bool negative = *at == '-';
    const char* const digits = at + (negative ? 1 : 0);
    unsigned digit = static_cast<unsigned char>(*digits - '0');
    if (digit >= 10)
        return nullptr;
    uint32_t magnitude = digit;
    const char* p = digits + 1;
    for (; (digit = static_cast<unsigned char>(*p - '0')) < 10; ++p) {
        if (p - digits == 9)
            return nullptr;
        magnitude = magnitude * 10 + digit;
    }
    value = negative ? -static_cast<int32_t>(magnitude) : static_cast<int32_t>(magnitude);
    return p;
}

// The int of a whole word of short int digits, then a byte that ends the word: the word path's
// value without its parse. Answers the end of the word, or nullptr for every other word.
[[gnu::always_inline]] inline const char* shortIntWord(const char* at, const char* end, int32_t& value)
{
    int32_t parsed = 0;
    const char* after = shortIntDigits(at, end, parsed);
    if (!after || after == end || byteClass(*after) == WordByte)
        return nullptr;
    value = parsed;
    return after;
}

// Where the numbers of an object in the writer's form lie: its bytes are those before `first`,
// the two numbers with ", " between them, and those from `secondEnd` on.
struct WrittenNumbers {
    const char* first = nullptr;
    const char* secondEnd = nullptr;
};

// "object className {key = vec2i(x, y);}" exactly as the writer puts it after the white space at
// `at`: single spaces where it puts them, a line feed and any tabs where it starts a line, short
// ints. Answers the byte after the "}" (and where its numbers lie), or nullptr for every other
// form. What it takes the general match takes the same way.
// Flattened: its compares of short texts cost less inline than as calls.
[[gnu::flatten]] const char* writtenVec2iObject(const char* at, const char* end, std::string_view className,
    std::string_view key, int32_t (&c)[2], WrittenNumbers* numbers = nullptr)
{
    const auto text = [&](std::string_view expected) __attribute__((always_inline)) {
        if (static_cast<size_t>(end - at) < expected.size() || !sameText(std::string_view(at, expected.size()), expected))
            return false;
        at += expected.size();
        return true;
    };
    const auto lineStart = [&]() __attribute__((always_inline)) {
        if (at == end || *at != '\n')
            return false;
        at = skipTabs(at + 1, end);
        return true;
    };
    const auto number = [&](int32_t& out) __attribute__((always_inline)) {
        const char* after = shortIntWord(at, end, out);
        if (!after)
            return false;
        at = after;
        return true;
    };
    if (!text("object ") || !text(className) || !lineStart() || !text("{") || !lineStart() || !text(key) ||
        !text(" = vec2i("))
        return nullptr;
    const char* const first = at;
    if (!number(c[0]) || !text(", ") || !number(c[1]))
        return nullptr;
    const char* const secondEnd = at;
    if (!text(");") || !lineStart() || !text("}"))
        return nullptr;
    if (numbers)
        *numbers = {first, secondEnd};
    return at;
}

} // namespace

AsciiReader::AsciiReader(std::shared_ptr<InputStream> stream, TextBlock::Method method)
    : ScopedReader(std::move(stream)), blockMethod_(method), classifyBlock_(TextBlock::classifier(method))
{
}

int AsciiReader::lineNumber() const
{
    countLines();
    return line_;
}

void AsciiReader::countLines() const
{
    line_ += countFeeds(lineMark_, next_);
    lineMark_ = next_;
}

std::string AsciiReader::sourceName() const
{
    return stream() ? stream()->name() : std::string();
}

bool AsciiReader::refill()
{
    if (!stream())
        return false;
    countLines();
    forgetPlaces();
    size_t borrowed = 0;
    if (stream()->borrow(next_, borrowed)) {
        end_ = next_ + borrowed;
        lineMark_ = next_;
        borrowed_ = true;
        return true;
    }
    // Left unfilled: only the bytes the stream delivers are ever read, and clearing 64 KB costs a
    // small document more than reading it.
    if (!buffer_)
        buffer_ = std::make_unique_for_overwrite<char[]>(bufferSize);
    size_t count = 0;
    if (!stream()->readSome(buffer_.get(), bufferSize, count) || count == 0)
        return false;
    next_ = buffer_.get();
    end_ = next_ + count;
    lineMark_ = next_;
    borrowed_ = false;
    return true;
}

// Takes the bytes that cannot change the state in one step: white space between tokens, the
// plain bytes of words and strings, comment lines and blob data. Stops before the first byte the
// state machine must see, or at the end of the buffer.
void AsciiReader::takeRun()
{
    const char* at = next_;
    switch (state_) {
    case Between:
        at = skipWhite(at, end_);
        break;
    case InWord:
        at = wordEnd(at, end_);
        text_.append(next_, static_cast<size_t>(at - next_));
        break;
    case InString:
        at = quotedEnd(at, end_);
        text_.append(next_, static_cast<size_t>(at - next_));
        break;
    case LineComment:
        at = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end_ - at)));
        if (!at)
            at = end_;
        break;
    case BlobData:
        for (; at != end_ && *at != ';'; ++at)
            feedBlob(*at);
        break;
    default:
        break;
    }
    next_ = at;
}

// The word from start up to end, a byte of the buffer that ends it, taken as the last token: the
// white byte that ends it is taken with it, and a one-character token right after it kept for the
// next read.
[[gnu::always_inline]] inline bool AsciiReader::tookWord(const char* start, const char* end)
{
    view_ = std::string_view(start, static_cast<size_t>(end - start));
    token_ = keywordCode(view_);
    if (byteClass(*end) == WhiteByte)
        ++end;
    next_ = end;
    if (end != end_ && byteClass(*end) == OneCharByte)
        oneCharNext_ = end;
    return true;
}

// Between tokens, with the next byte in the buffer: a one-character token, a word or a string
// that ends inside the buffer is taken whole. False (nothing taken) for everything else, which the
// state machine reads.
[[gnu::always_inline]] inline bool AsciiReader::takeWholeToken()
{
    const char* at = next_;
    switch (byteClass(*at)) {
    case OneCharByte:
        token_ = static_cast<unsigned char>(*at);
        view_ = std::string_view(at, 1);
        next_ = at + 1;
        return true;
    case WordByte:
        // A word ends at white space (taken with it) or before a one-character token or a quote.
        // A slash belongs to the word unless it starts a comment ("units/infantry"); one at the
        // end of the buffer is left to the state machine.
        // A fifth of all words is one byte long (numbers, mostly): those need no wider look.
        ++at;
        if (at == end_ || byteClass(*at) != OneCharByte)
            at = slashWordEnd(at, end_);
        return at && tookWord(next_, at);
    case QuoteByte: {
        at = quotedEnd(at + 1, end_);
        if (at == end_ || *at != '"')
            return false;
        view_ = std::string_view(next_ + 1, static_cast<size_t>(at - next_ - 1));
        token_ = QuotedString;
        next_ = at + 1;
        return true;
    }
    default:
        return false;
    }
}

bool AsciiReader::nextToken()
{
    // Neither shortcut is set while a byte is pushed back or a token half read: see forgetPlaces.
    const char* const at = next_;
    if (at == oneCharNext_) {
        token_ = static_cast<unsigned char>(*at);
        view_ = std::string_view(at, 1);
        next_ = at + 1;
        return true;
    }
    const uint64_t place = reinterpret_cast<uintptr_t>(at) - reinterpret_cast<uintptr_t>(blockStart_);
    if (place >= TextBlock::size)
        return scanNewBlock();
    return scanToken<false>(place);
}

// Most tokens: white space, then a whole token inside the buffer, both found by a look at the
// masks of the block that holds them. `place` is the reading place's in the block; `fresh`, that
// the block starts there.
template <bool fresh>
[[gnu::always_inline]] inline bool AsciiReader::scanToken(uint64_t place)
{
    const char* at = next_;
    const uint64_t tokens = block_.nonWhite >> place;
    if (!fresh && tokens == 0) {
        next_ = at + (TextBlock::size - place);
        return scanNewBlock();
    }
    const int skip = std::countr_zero(tokens);
    at += skip;
    next_ = at;
    if (at == end_)
        return readToken();
    if (byteClass(*at) != WordByte)
        return takeWholeToken() || readToken();
    // A word ends at white space (taken with it) or before a one-character token or a quote. A
    // slash belongs to the word unless it starts a comment ("units/infantry"). A word that reaches
    // the end of the buffer, or a comment, is left to the state machine.
    const char* end = nullptr;
    if (const uint64_t ends = block_.wordEnds >> (place + static_cast<unsigned>(skip)); ends != 0)
        end = at + std::countr_zero(ends);
    else if (!fresh)
        return scanNewBlock(); // the block starts anew at the word
    else if (!(end = slashWordEndOutOfLine(blockStart_ + TextBlock::size, end_)))
        return readToken();
    if (end == end_)
        return readToken();
    if (byteClass(*end) == SlashByte && !(end = slashWordEndOutOfLine(end, end_)))
        return readToken();
    return tookWord(at, end);
}

// scanToken where the reading place lies in no classified block: the blocks from there on are
// classified until one holds more than white space. Out of line, so that the scan of a block
// saves no registers for it.
bool AsciiReader::scanNewBlock()
{
    if (pushBack_ || state_ != Between)
        return readToken();
    for (;;) {
        if (next_ == end_)
            return readToken();
        classifyBlock(next_);
        if (block_.nonWhite != 0)
            return scanToken<true>(0);
        next_ += TextBlock::size;
    }
}

inline void AsciiReader::classifyBlock(const char* at)
{
    const auto count = static_cast<size_t>(end_ - at);
    block_ = count >= TextBlock::size ? classifyBlock_(at) : TextBlock::of(at, count, blockMethod_);
    blockStart_ = at;
}

// The first byte from at on (a place in the buffer, or its end) with a bit in the masks the block
// holding it gives `bits` of: the byte itself, or the end of the buffer. Only in the plain state.
template <uint64_t TextBlock::*bits>
[[gnu::always_inline]] inline const char* AsciiReader::firstInBlocks(const char* at)
{
    for (;;) {
        uint64_t place = reinterpret_cast<uintptr_t>(at) - reinterpret_cast<uintptr_t>(blockStart_);
        if (place >= TextBlock::size) {
            if (at == end_)
                return at;
            classifyBlock(at);
            place = 0;
        }
        if (const uint64_t found = block_.*bits >> place)
            return at + std::countr_zero(found);
        at += TextBlock::size - place;
    }
}

void AsciiReader::forgetPlaces()
{
    blockStart_ = nullptr;
    oneCharNext_ = &noOneChar_;
}

bool AsciiReader::readToken()
{
    // The byte path may leave a byte pushed back or a token half read.
    forgetPlaces();
    // The byte-by-byte path builds its token in text_, starting from the last token's text.
    if (view_.data() != text_.data())
        text_.assign(view_);
    for (;;) {
        if (pushBack_) {
            pushBack_ = false;
        } else {
            if (next_ == end_ && !refill()) {
                view_ = text_;
                Trace::print("error reading from stream");
                return false;
            }
            takeRun();
            if (state_ == Between && next_ != end_ && takeWholeToken())
                return true;
            if (next_ == end_)
                continue;
            current_ = *next_++;
        }
        if (feed(current_)) {
            view_ = text_;
            return true;
        }
    }
}

bool AsciiReader::endWord()
{
    token_ = keywordCode(text_);
    state_ = Between;
    return true;
}

bool AsciiReader::feed(char c)
{
    switch (state_) {
    case Between:
        if (isOneCharToken(c)) {
            token_ = static_cast<unsigned char>(c);
            text_.assign(1, c);
            return true;
        }
        if (c == '"') {
            text_.clear();
            state_ = InString;
        } else if (c == '/') {
            text_.clear();
            state_ = SlashBetween;
        } else if (!isWhite(c)) {
            text_.assign(1, c);
            state_ = InWord;
        }
        return false;
    case InWord:
        if (isOneCharToken(c) || c == '"') {
            pushBack_ = true;
            return endWord();
        }
        if (isWhite(c))
            return endWord();
        if (c == '/')
            state_ = SlashInWord;
        else
            text_ += c;
        return false;
    case InString:
        if (c == '"') {
            token_ = QuotedString;
            state_ = Between;
            return true;
        }
        if (c == '\\')
            state_ = AfterBackslash;
        else
            text_ += c;
        return false;
    case AfterBackslash:
        // The only escape: \" stands for a quote. Any other byte keeps its backslash.
        if (c != '"')
            text_ += '\\';
        text_ += c;
        state_ = InString;
        return false;
    case SlashBetween:
        if (c == '*') {
            state_ = BlockComment;
        } else if (c == '/') {
            state_ = LineComment;
        } else {
            text_.assign(1, '/');
            pushBack_ = true;
            state_ = InWord;
        }
        return false;
    case SlashInWord:
        if (c == '*' || c == '/') {
            endWord();
            state_ = c == '*' ? BlockComment : LineComment;
            return true;
        }
        text_ += '/';
        pushBack_ = true;
        state_ = InWord;
        return false;
    case LineComment:
        if (c == '\n')
            state_ = Between;
        return false;
    case BlockComment:
        if (c == '*')
            state_ = StarInComment;
        return false;
    case StarInComment:
        // "**/" ends the comment as well.
        if (c == '/')
            state_ = Between;
        else if (c != '*')
            state_ = BlockComment;
        return false;
    case BlobData:
        if (c == ';') {
            storeBlobGroup();
            blob_ = nullptr;
            token_ = BlobWord;
            text_.clear();
            state_ = Between;
            return true;
        }
        feedBlob(c);
        return false;
    }
    return false;
}

void AsciiReader::startBlob(uint8_t* buffer, int32_t size)
{
    blob_ = buffer;
    blobSize_ = buffer ? size : 0;
    blobPosition_ = 0;
    blobGroup_ = 0;
    blobBits_ = 0;
    state_ = BlobData;
    forgetPlaces();
}

void AsciiReader::feedBlob(char c)
{
    // Bytes outside the alphabet are skipped.
    const int value = base64Values[static_cast<unsigned char>(c)];
    if (value < 0)
        return;
    blobBits_ |= static_cast<uint32_t>(value) << (18 - 6 * blobGroup_);
    if (++blobGroup_ == 4) {
        storeBlobGroup();
        blobGroup_ = 0;
        blobBits_ = 0;
    }
}

void AsciiReader::storeBlobGroup()
{
    for (int shift = 16; shift >= 0; shift -= 8) {
        if (blob_ && blobPosition_ < blobSize_)
            blob_[blobPosition_++] = static_cast<uint8_t>(blobBits_ >> shift);
    }
}

// The one-character token c where it stands right at the reading place, as the writer puts "=",
// ";" and "{": taken as nextToken takes it, without its search. False, having taken nothing,
// for anything else.
inline bool AsciiReader::takeOneChar(char c)
{
    if (pushBack_ || state_ != Between || next_ == end_ || *next_ != c)
        return false;
    token_ = static_cast<unsigned char>(c);
    view_ = std::string_view(next_, 1);
    ++next_;
    return true;
}

bool AsciiReader::isToken(int code)
{
    if (code < 128 && isOneCharToken(static_cast<char>(code)) && takeOneChar(static_cast<char>(code)))
        return true;
    return nextToken() && token_ == code;
}

bool AsciiReader::readTerminator(bool terminated)
{
    return !terminated || isToken(';');
}

// Called with a token just read: "}" closes the current scope.
bool AsciiReader::atEnd(bool& end)
{
    end = token_ == '}';
    if (end)
        leaveScope();
    return end;
}

bool AsciiReader::openScope()
{
    if (depth() >= maxDepth) {
        Trace::print("objects nested too deeply");
        return false;
    }
    enterScope();
    return true;
}

inline void AsciiReader::tookOneChar(const char* at, std::string_view last)
{
    next_ = at;
    token_ = static_cast<unsigned char>(last[0]);
    view_ = last;
}

// Keys come by the thousand, each where the writer puts it: a plain word, then " =". The key is
// left where it lies in the buffer.
[[gnu::always_inline]] inline bool AsciiReader::takeWrittenKey(std::string_view& key)
{
    if (!canTakeWhole())
        return false;
    return takeWrittenKeyAt(firstInBlocks<&TextBlock::nonWhite>(next_), key);
}

[[gnu::always_inline]] inline bool AsciiReader::takeWrittenKeyAt(const char* start, std::string_view& key)
{
    const char* const wordStop = firstInBlocks<&TextBlock::wordEnds>(start);
    if (wordStop == start || end_ - wordStop < 2)
        return false;
    const char* const equals = wordStop + (wordStop[0] == ' ' ? 1 : 0);
    if (equals[0] != '=')
        return false;
    const std::string_view word(start, static_cast<size_t>(wordStop - start));
    if (keywordCode(word) != Word)
        return false;
    key = word;
    tookOneChar(equals + 1, std::string_view(equals, 1));
    return true;
}

// The writer's "int;", the int of up to nine digits.
inline bool AsciiReader::takeWrittenInt(int32_t& value)
{
    if (!canTakeWhole())
        return false;
    const char* const at = vx::skipWhite(next_, end_);
    if (static_cast<size_t>(end_ - at) <= shortIntRoom)
        return false;
    int32_t parsed = 0;
    const char* const after = writtenShortInt(at, parsed);
    if (!after || *after != ';')
        return false;
    value = parsed;
    tookOneChar(after + 1, std::string_view(after, 1));
    return true;
}

// The writer's "true;" or "false;".
inline bool AsciiReader::takeWrittenBool(bool& value)
{
    if (!canTakeWhole())
        return false;
    const char* const at = vx::skipWhite(next_, end_);
    const auto room = static_cast<size_t>(end_ - at);
    size_t size = 0;
    if (room >= 5 && sameText(std::string_view(at, 5), "true;"))
        size = 5;
    else if (room >= 6 && sameText(std::string_view(at, 6), "false;"))
        size = 6;
    else
        return false;
    value = size == 5;
    tookOneChar(at + size, std::string_view(at + size - 1, 1));
    return true;
}

// The writer's quoted string without escapes, then ";".
inline bool AsciiReader::takeWrittenString(std::string& value)
{
    if (!canTakeWhole())
        return false;
    const char* at = vx::skipWhite(next_, end_);
    if (at == end_ || *at != '"')
        return false;
    const char* const start = at + 1;
    at = quotedEnd(start, end_);
    // An escape, or a string the buffer does not hold whole, goes by the token path.
    if (end_ - at < 2 || at[0] != '"' || at[1] != ';')
        return false;
    // Appended to the emptied string: assign's general replace costs a short string more.
    value.clear();
    value.append(start, static_cast<size_t>(at - start));
    tookOneChar(at + 2, std::string_view(at + 1, 1));
    return true;
}

// The writer's "object Name" or "defined kind/name": the keyword, one space and a plain name,
// which may hold slashes that start no comment.
inline bool AsciiReader::takeWrittenLabel(std::string& name, bool& isDefined)
{
    if (!canTakeWhole())
        return false;
    const char* const at = vx::skipWhite(next_, end_);
    const auto room = static_cast<size_t>(end_ - at);
    size_t skip = 0;
    if (room >= 7 && sameText(std::string_view(at, 7), "object "))
        skip = 7;
    else if (room >= 8 && sameText(std::string_view(at, 8), "defined "))
        skip = 8;
    else
        return false;
    const char* const start = at + skip;
    const char* stop = slashWordEnd(start, end_);
    if (!stop)
        return false;
    const std::string_view word(start, static_cast<size_t>(stop - start));
    if (word.empty() || keywordCode(word) != Word)
        return false;
    name.clear();
    name.append(word);
    isDefined = skip == 8;
    // As the token path does, the white byte that ends the word is taken with it.
    if (byteClass(*stop) == WhiteByte)
        ++stop;
    next_ = stop;
    token_ = Word;
    view_ = word;
    return true;
}

inline bool AsciiReader::takeWrittenOpening(std::string_view keyword)
{
    if (!canTakeWhole())
        return false;
    const char* at = vx::skipWhite(next_, end_);
    if (static_cast<size_t>(end_ - at) <= keyword.size() || std::memcmp(at, keyword.data(), keyword.size()) != 0 ||
        !isWhite(at[keyword.size()]))
        return false;
    at = firstInBlocks<&TextBlock::nonWhite>(at + keyword.size());
    if (at == end_ || *at != '{')
        return false;
    tookOneChar(at + 1, std::string_view(at, 1));
    return true;
}

inline bool AsciiReader::takeWrittenEnd(bool& end)
{
    if (!canTakeWhole())
        return false;
    return takeWrittenEndAt(firstInBlocks<&TextBlock::nonWhite>(next_), end);
}

[[gnu::always_inline]] inline bool AsciiReader::takeWrittenEndAt(const char* at, bool& end)
{
    if (at == end_ || *at != '}')
        return false;
    tookClosingBrace(at + 1);
    leaveScope();
    end = true;
    return true;
}

[[gnu::always_inline]] inline bool AsciiReader::takeWrittenKeyOrEnd(std::string_view& key, bool& end)
{
    if (!canTakeWhole())
        return false;
    const char* const start = firstInBlocks<&TextBlock::nonWhite>(next_);
    // No key starts with "}": what takeWrittenKey leaves is what takeWrittenEnd would take.
    return takeWrittenEndAt(start, end) || takeWrittenKeyAt(start, key);
}

bool AsciiReader::readKey(std::string& key, bool& end)
{
    end = false;
    if (std::string_view word; takeWrittenKey(word)) {
        key.assign(word);
        return true;
    }
    return readKeyTokens(key, end);
}

bool AsciiReader::readKeyView(std::string_view& key, std::string& storage, bool& end)
{
    end = false;
    // Borrowed bytes stay as long as the stream: the key is viewed where it lies.
    if (borrowed_ && takeWrittenKeyOrEnd(key, end))
        return true;
    return ScopedReader::readKeyView(key, storage, end);
}

bool AsciiReader::readKeyTokens(std::string& key, bool& end)
{
    if (takeWrittenEnd(end))
        return true;
    if (!nextToken()) {
        Trace::print("get token failed with identifier %s", tokenText().c_str());
        return false;
    }
    if (atEnd(end))
        return true;
    if (!isNameToken())
        return false;
    key.assign(view_);
    if (takeOneChar('='))
        return true;
    if (!nextToken()) {
        Trace::print("get token failed with identifier %s", tokenText().c_str());
        return false;
    }
    return token_ == '=';
}

bool AsciiReader::readWord(std::string& text)
{
    if (!nextToken() || !isNameToken())
        return false;
    text.assign(view_);
    return isToken(';');
}

bool AsciiReader::readLabel(std::string& name, bool& isDefined, bool& end)
{
    end = false;
    isDefined = false;
    if (takeWrittenLabel(name, isDefined))
        return true;
    return readLabelTokens(name, isDefined, end);
}

bool AsciiReader::readLabelTokens(std::string& name, bool& isDefined, bool& end)
{
    if (takeWrittenEnd(end))
        return true;
    if (!nextToken())
        return false;
    if (atEnd(end))
        return true;
    const int kind = token_;
    if (kind != ObjectWord && kind != DefinedWord && kind != '[')
        return false;
    if (!nextToken() || !isNameToken())
        return false;
    name.assign(view_);
    isDefined = kind == DefinedWord;
    return kind != '[' || isToken(']');
}

bool AsciiReader::readBool(bool& value, bool& end, bool terminated)
{
    if (terminated && takeWrittenBool(value)) {
        end = false;
        return true;
    }
    return readBoolTokens(value, end, terminated);
}

bool AsciiReader::readBoolTokens(bool& value, bool& end, bool terminated)
{
    if (takeWrittenEnd(end))
        return true;
    if (!nextToken())
        return false;
    if (atEnd(end))
        return true;
    if (token_ != TrueWord && token_ != FalseWord)
        return false;
    value = token_ == TrueWord;
    return readTerminator(terminated);
}

bool AsciiReader::readInt(int32_t& value, bool& end, bool terminated)
{
    if (terminated && takeWrittenInt(value)) {
        end = false;
        return true;
    }
    return readIntTokens(value, end, terminated);
}

bool AsciiReader::readIntTokens(int32_t& value, bool& end, bool terminated)
{
    if (takeWrittenEnd(end))
        return true;
    if (!nextToken())
        return false;
    if (atEnd(end))
        return true;
    if (token_ != Word)
        return false;
    const char* const textEnd = view_.data() + view_.size();
    if (int32_t parsed = 0; shortIntDigits(view_.data(), textEnd, parsed) == textEnd)
        value = parsed;
    else
        NumberText::parseInt(view_, value);
    return readTerminator(terminated);
}

bool AsciiReader::readUnsigned(uint32_t& value, bool& end, bool terminated)
{
    int32_t signedValue = static_cast<int32_t>(value);
    if (!readInt(signedValue, end, terminated))
        return false;
    if (!end)
        value = static_cast<uint32_t>(signedValue);
    return true;
}

bool AsciiReader::readFloat(float& value, bool& end, bool terminated)
{
    if (!nextToken())
        return false;
    if (atEnd(end))
        return true;
    if (token_ != Word)
        return false;
    NumberText::parseFloat(view_, value);
    return readTerminator(terminated);
}

bool AsciiReader::readString(std::string& value, bool& end, bool terminated)
{
    if (terminated && takeWrittenString(value)) {
        end = false;
        return true;
    }
    return readStringTokens(value, end, terminated);
}

bool AsciiReader::readStringTokens(std::string& value, bool& end, bool terminated)
{
    if (takeWrittenEnd(end))
        return true;
    if (!nextToken())
        return false;
    if (atEnd(end))
        return true;
    if (!isNameToken())
        return false;
    value.assign(view_);
    return readTerminator(terminated);
}

bool AsciiReader::readBlobSize(int32_t& size, bool& end)
{
    if (!nextToken())
        return false;
    if (atEnd(end))
        return true;
    int close = 0;
    if (token_ == '<')
        close = '>';
    else if (token_ == BlobWord && isToken('['))
        close = ']';
    else
        return false;
    if (!nextToken() || token_ != Word)
        return false;
    int32_t parsed = -1;
    NumberText::parseInt(view_, parsed);
    if (parsed < 0 || !isToken(close))
        return false;
    size = parsed;
    return true;
}

bool AsciiReader::readBlobData(uint8_t* buffer, int32_t size, bool terminated)
{
    startBlob(buffer, size < 0 ? 0 : size);
    if (!terminated)
        return true;
    return isToken(BlobWord);
}

bool AsciiReader::readArrayStart(bool& end)
{
    if (takeWrittenOpening("array")) {
        end = false;
        return openScope();
    }
    if (!nextToken())
        return false;
    if (atEnd(end))
        return true;
    return token_ == ArrayWord && isToken('{') && openScope();
}

bool AsciiReader::readDictionaryStart(bool& end)
{
    if (takeWrittenOpening("_dictionary")) {
        end = false;
        return openScope();
    }
    if (!nextToken())
        return false;
    if (atEnd(end))
        return true;
    return token_ == DictionaryWord && isToken('{') && openScope();
}

// The next token at `at` in the plain form the writer gives it, white space before it skipped: a
// one-character token or a word that ends inside the buffer.
// False for anything else (a comment, a string, the end of the buffer).
bool AsciiReader::rawToken(const char*& at, std::string_view& token) const
{
    at = skipWhite(at, end_);
    if (at == end_)
        return false;
    const char* start = at;
    switch (byteClass(*at)) {
    case OneCharByte:
        ++at;
        break;
    case WordByte:
        at = wordEnd(at, end_);
        if (at == end_ || byteClass(*at) == SlashByte)
            return false;
        break;
    default:
        return false;
    }
    token = std::string_view(start, static_cast<size_t>(at - start));
    return true;
}

bool AsciiReader::rawOneChar(const char*& at, std::string_view& token, char c) const
{
    return rawToken(at, token) && byteClass(token[0]) == OneCharByte && token[0] == c;
}

bool AsciiReader::rawWord(const char*& at, std::string_view& token) const
{
    return rawToken(at, token) && byteClass(token[0]) == WordByte && keywordCode(token) == Word;
}

// "word(a, b...)" and its terminator in the plain form, read into components as the token path
// reads them; token is the last token taken. False for anything else; the caller then takes nothing.
template <class T, int N>
bool AsciiReader::rawVector(const char*& at, std::string_view& token, std::string_view word,
    T (&components)[N], bool terminated) const
{
    if (!rawWord(at, token) || token != word || !rawOneChar(at, token, '('))
        return false;
    for (int i = 0; i < N; ++i) {
        if ((i > 0 && !rawOneChar(at, token, ',')) || !rawWord(at, token))
            return false;
        if constexpr (std::is_same_v<T, float>)
            NumberText::parseFloat(token, components[i]);
        else
            NumberText::parseInt(token, components[i]);
    }
    if (!rawOneChar(at, token, ')'))
        return false;
    return !terminated || rawOneChar(at, token, ';');
}

// A whole vector, "word(a, b...)" and its terminator, in one step when it lies in the buffer in the
// plain form the writer gives it: white space, words and one-character tokens, read as the token
// path reads them. False, having taken nothing, for anything else (a comment, a string, the end of
// the buffer, a different form): the token path then reads it and reports what is wrong.
template <class T, int N>
bool AsciiReader::takeWholeVector(std::string_view word, T (&components)[N], bool terminated)
{
    if (pushBack_ || state_ != Between)
        return false;
    const char* at = next_;
    std::string_view token;
    T values[N];
    for (int i = 0; i < N; ++i)
        values[i] = components[i];
    if (!rawVector(at, token, word, values, terminated))
        return false;
    for (int i = 0; i < N; ++i)
        components[i] = values[i];
    next_ = at;
    token_ = static_cast<unsigned char>(token[0]);
    view_ = token;
    return true;
}

bool AsciiReader::takeVec2iObject(std::string_view className, std::string_view key, Vector2i& value)
{
    // The scope the object opens must be allowed, as readScopeStart allows it.
    if (pushBack_ || state_ != Between || depth() >= maxDepth)
        return false;
    // Paths hold these by the thousand: first the exact bytes the writer puts, then matched token by
    // token against the same form with any white space between. Every token matched is one the
    // token path would read the same.
    const char* at = next_;
    const char* const end = end_;
    at = vx::skipWhite(at, end);
    int32_t c[2] = {value.x, value.y};
    // The object read up to `after`, its "}" the last token.
    const auto taken = [&](const char* after) {
        value = Vector2i{c[0], c[1]};
        tookClosingBrace(after);
        return true;
    };
    if (const char* after = writtenVec2iObject(at, end, className, key, c))
        return taken(after);
    const auto oneChar = [&](char expected) __attribute__((always_inline)) {
        at = vx::skipWhite(at, end);
        if (at == end || *at != expected)
            return false;
        ++at;
        return true;
    };
    // A word that is exactly `word`: white space or a one-character token must follow it.
    const auto word = [&](std::string_view text) __attribute__((always_inline)) {
        at = vx::skipWhite(at, end);
        if (static_cast<size_t>(end - at) <= text.size() || !sameText(std::string_view(at, text.size()), text))
            return false;
        const uint8_t after = byteClass(at[text.size()]);
        if (after != WhiteByte && after != OneCharByte)
            return false;
        at += text.size();
        return true;
    };
    const auto number = [&](int32_t& out) __attribute__((always_inline)) {
        at = vx::skipWhite(at, end);
        if (const char* wordEnd = shortIntWord(at, end, out)) {
            if (byteClass(*wordEnd) == SlashByte)
                return false;
            at = wordEnd;
            return true;
        }
        const char* start = at;
        at = vx::wordEnd(at, end);
        if (at == start || at == end || byteClass(*at) == SlashByte)
            return false;
        const std::string_view text(start, static_cast<size_t>(at - start));
        if (keywordCode(text) != Word)
            return false;
        NumberText::parseInt(text, out);
        return true;
    };
    c[0] = value.x;
    c[1] = value.y;
    if (!word("object") || !word(className) || !oneChar('{') || !word(key) || !oneChar('=') || !word("vec2i") ||
        !oneChar('(') || !number(c[0]) || !oneChar(',') || !number(c[1]) || !oneChar(')') || !oneChar(';') ||
        !oneChar('}'))
        return false;
    return taken(at);
}

std::span<const Vector2i> AsciiReader::takeVec2iObjects(std::string_view className, std::string_view key)
{
    vec2iRun_.clear();
    if (pushBack_ || state_ != Between || depth() >= maxDepth)
        return {};
    const char* const start = next_;
    const char* const end = end_;
    int32_t c[2] = {0, 0};
    WrittenNumbers numbers;
    const char* at = writtenVec2iObject(vx::skipWhite(start, end), end, className, key, c, &numbers);
    if (!at)
        return {};
    // The first object, with the white space before it, shows the bytes every further one of the
    // run repeats around its numbers: tokens that read alike. An object's tail and the next one's
    // head lie side by side, and are matched as one.
    const std::string_view head(start, static_cast<size_t>(numbers.first - start));
    const std::string_view tail(numbers.secondEnd, static_cast<size_t>(at - numbers.secondEnd));
    runBetween_.assign(tail).append(head);
    const std::string_view between = runBetween_;
    // The object whose numbers are c ends with the tail at r.
    const char* r = numbers.secondEnd;
    for (;;) {
        const size_t room = static_cast<size_t>(end - r);
        if (room >= between.size() + 2 * shortIntRoom + 2 &&
            std::memcmp(r, between.data(), between.size()) == 0) {
            vec2iRun_.push_back(Vector2i{c[0], c[1]});
            at = r + tail.size();
            const char* p = writtenShortInt(r + between.size(), c[0]);
            if (!p || p[0] != ',' || p[1] != ' ')
                break;
            p = writtenShortInt(p + 2, c[1]);
            if (!p)
                break;
            r = p;
            continue;
        }
        if (room >= tail.size() && std::memcmp(r, tail.data(), tail.size()) == 0) {
            vec2iRun_.push_back(Vector2i{c[0], c[1]});
            at = r + tail.size();
        }
        break;
    }
    tookClosingBrace(at);
    return vec2iRun_;
}

bool AsciiReader::takeScopeEnd()
{
    bool end = false;
    return takeWrittenEnd(end);
}

void AsciiReader::tookClosingBrace(const char* after)
{
    next_ = after;
    token_ = '}';
    view_ = std::string_view(after - 1, 1);
}

template <class T, int N>
bool AsciiReader::readVector(const char* word, T (&components)[N], bool& end, bool terminated, bool reportWord,
    const char* terminatorMessage)
{
    if (takeWholeVector(word, components, terminated)) {
        end = false;
        return true;
    }
    if (takeWrittenEnd(end))
        return true;
    if (!nextToken())
        return false;
    if (atEnd(end))
        return true;
    if (token_ != Word || view_ != word) {
        if (reportWord)
            Trace::print("expecting %s", word);
        return false;
    }
    if (!isToken('('))
        return false;
    for (int i = 0; i < N; ++i) {
        if (i > 0 && !isToken(','))
            return false;
        if (!nextToken() || token_ != Word)
            return false;
        if constexpr (std::is_same_v<T, float>)
            NumberText::parseFloat(view_, components[i]);
        else
            NumberText::parseInt(view_, components[i]);
    }
    if (!isToken(')'))
        return false;
    if (!readTerminator(terminated)) {
        if (terminatorMessage)
            Trace::print("%s", terminatorMessage);
        return false;
    }
    return true;
}

bool AsciiReader::readVec2(Vector2& value, bool& end, bool terminated)
{
    float c[2] = {value.x, value.y};
    if (!readVector("vec2", c, end, terminated, true, "terminator not found after vec2"))
        return false;
    if (!end)
        value = Vector2{c[0], c[1]};
    return true;
}

bool AsciiReader::readVec2i(Vector2i& value, bool& end, bool terminated)
{
    int32_t c[2] = {value.x, value.y};
    if (!readVector("vec2i", c, end, terminated, true, "terminator not found after vec2i"))
        return false;
    if (!end)
        value = Vector2i{c[0], c[1]};
    return true;
}

bool AsciiReader::readVec3i(Vector3i& value, bool& end, bool terminated)
{
    int32_t c[3] = {value.x, value.y, value.z};
    if (!readVector("vec3i", c, end, terminated, false, nullptr))
        return false;
    if (!end)
        value = Vector3i{c[0], c[1], c[2]};
    return true;
}

bool AsciiReader::readVec3(Vector3& value, bool& end, bool terminated)
{
    float c[3] = {value.x, value.y, value.z};
    if (!readVector("vec3", c, end, terminated, true, nullptr))
        return false;
    if (!end)
        value = Vector3{c[0], c[1], c[2]};
    return true;
}

bool AsciiReader::readVec4(Vector4& value, bool& end, bool terminated)
{
    float c[4] = {value.x, value.y, value.z, value.w};
    if (!readVector("vec4", c, end, terminated, true, nullptr))
        return false;
    if (!end)
        value = Vector4{c[0], c[1], c[2], c[3]};
    return true;
}

bool AsciiReader::readEquals()
{
    return isToken('=');
}

bool AsciiReader::readScopeStart(bool& empty)
{
    empty = false;
    if (canTakeWhole()) {
        const char* const at = firstInBlocks<&TextBlock::nonWhite>(next_);
        if (at != end_ && *at == '{') {
            tookOneChar(at + 1, std::string_view(at, 1));
            return openScope();
        }
    }
    if (!nextToken())
        return false;
    if (token_ == '{')
        return openScope();
    if (token_ == ';') {
        empty = true;
        return true;
    }
    return false;
}

bool AsciiReader::skipTo(int code)
{
    while (nextToken()) {
        if (token_ == code)
            return true;
    }
    return false;
}

// After a blob's size label: the base64 data up to ";" (read as blob data, since base64 holds
// "/" that would otherwise start comments).
bool AsciiReader::skipBlobData()
{
    startBlob(nullptr, 0);
    return isToken(BlobWord);
}

// After "{": through the matching "}".
bool AsciiReader::skipBlock()
{
    int open = 1;
    while (open > 0) {
        if (!nextToken())
            return false;
        if (token_ == '{') {
            ++open;
        } else if (token_ == '}') {
            --open;
        } else if (token_ == BlobWord) {
            if (!isToken('[') || !skipTo(']') || !skipBlobData())
                return false;
        } else if (token_ == '<') {
            if (!skipTo('>') || !skipBlobData())
                return false;
        }
    }
    return true;
}

bool AsciiReader::skipValue()
{
    for (;;) {
        if (!nextToken())
            return false;
        switch (token_) {
        case ';':
            return true;
        case '{':
            return skipBlock();
        case '}':
            // The value is missing: this brace closes the object, and eating it would merge the
            // rest of the enclosing object into this one.
            return false;
        case '(':
            if (!skipTo(')'))
                return false;
            break;
        case '[':
            if (!skipTo(']'))
                return false;
            break;
        case '<':
            return skipTo('>') && skipBlobData();
        case BlobWord:
            return isToken('[') && skipTo(']') && skipBlobData();
        default:
            break;
        }
    }
}

} // namespace vx
