/*
 * Turns calls for keys, values, scopes, arrays and labels into tab-indented text, gathered in a 16
 * KiB chunk before it goes to the stream. The fast paths ask room for the longest text they may
 * write, build it in place at the returned pointer and commit its real end; put serves the rest,
 * with putLong for what does not fit. Text moves on when the chunk runs short, when an outermost
 * scope closes, when the stream asks through the gatherer, and in the destructor. Indentation
 * follows depth(), which ScopedWriter keeps, so the order of a brace and the base class's
 * beginScope or endScope decides its column. Long names and deep nesting leave the one-piece way.
 */
#include "brask/io/AsciiWriter.h"

#include "brask/Trace.h"
#include "brask/io/NumberText.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace vx {

namespace {

constexpr char base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// A line break with up to 63 tabs after it: most line starts are a piece of it.
constexpr char lineStarts[] = "\n\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
                              "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
// The size counts the closing zero: one line feed, 63 tabs and the zero make 65. Code that copies
// the whole table therefore needs 65 bytes of room even at depth 0.
static_assert(sizeof lineStarts == 65);

// Pieces are put together on the stack: the line start at most lineStarts, keys and names up to
// longestName bytes, the value up to longestValue.
constexpr size_t longestName = 64;
constexpr size_t longestValue = 128;
// 65 + 64 + 3 + 128 + 2 = 262 bytes, far below chunkSize, so room can always provide a piece after
// a flush.
constexpr size_t pieceSize = sizeof lineStarts + longestName + 3 + longestValue + 2;

} // namespace

AsciiWriter::AsciiWriter(std::shared_ptr<OutputStream> stream)
    : ScopedWriter(std::move(stream))
    , chunk_(std::make_unique_for_overwrite<char[]>(chunkSize))
    , at_(chunk_.get())
    , chunkEnd_(chunk_.get() + chunkSize)
{
    // The parameter has been moved from and hides the accessor of the same name, so the stream is
    // reached through this->.
    if (isGood())
        out_ = this->stream().appendTarget();
    // The callback is set only when text goes straight to the stream's own string: whoever reads
    // that string must first get what still waits in the chunk.
    if (out_)
        this->stream().setGatherer(this, [this] { flush(); });
    put("A0\n");
}

AsciiWriter::~AsciiWriter()
{
    // The flush comes first, while the stream is still held; then the callback is cleared, because
    // it captures this and would outlive the writer.
    flush();
    if (out_)
        stream().setGatherer(this, {});
}

// Empties the chunk and rewinds at_. A pointer from room is good only until the next call that may
// flush, so a piece is finished and committed before another put or room.
void AsciiWriter::flush()
{
    const size_t count = static_cast<size_t>(at_ - chunk_.get());
    if (count == 0)
        return;
    if (out_)
        out_->append(chunk_.get(), count);
    else
        stream().write(std::string_view(chunk_.get(), count));
    at_ = chunk_.get();
}

// Reached from put when the text is longer than the space left in the chunk.
void AsciiWriter::putLong(std::string_view text)
{
    // Earlier text must leave first, or a long text sent directly would overtake it.
    flush();
    // Up to 8192 bytes are gathered in the now empty chunk; a longer text skips the copy and goes
    // to the string or stream at once.
    if (text.size() <= chunkSize / 2) {
        std::memcpy(at_, text.data(), text.size());
        commit(at_ + text.size());
    } else if (out_) {
        out_->append(text);
    } else {
        stream().write(text);
    }
}

void AsciiWriter::newLine(int extraTabs)
{
    // extraTabs indents below the current scope without opening one, as blob lines do.
    const size_t tabs = static_cast<size_t>(depth() + extraTabs);
    if (tabs < sizeof lineStarts - 1) {
        put(std::string_view(lineStarts, tabs + 1));
        return;
    }
    // Too deep for the table: the string is made of tabs + 1 tabs and the first is turned into the
    // line break.
    std::string line(tabs + 1, '\t');
    line[0] = '\n';
    put(line);
}

bool AsciiWriter::fitsPiece(std::string_view key, size_t valueSize) const
{
    // The depth may be at most 63, the number of tabs in the table. valueSize must count quotes
    // and the terminator too, since only the value's share of the piece is checked here.
    return static_cast<size_t>(depth()) < sizeof lineStarts - 1 && key.size() <= longestName && valueSize <= longestValue;
}

char* AsciiWriter::keyPiece(char* out, std::string_view key) const
{
    // The line start is copied whole (a fixed size) and cut.
    std::memcpy(out, lineStarts, sizeof lineStarts);
    // The next copy starts right after the wanted tabs and overwrites the surplus. At depth 2 the
    // key begins at out + 3, after a line feed and two tabs.
    char* at = out + depth() + 1;
    std::memcpy(at, key.data(), key.size());
    at += key.size();
    std::memcpy(at, " = ", 3);
    return at + 3;
}

void AsciiWriter::writeKey(std::string_view name)
{
    // The line start, the key and " = " in one piece: a document holds keys by the hundred
    // thousand.
    if (fitsPiece(name, 0)) {
        // keyPiece returns the end of " = ", so the value that follows is put on the same line.
        commit(keyPiece(room(pieceSize), name));
        return;
    }
    newLine();
    put(name);
    put(" = ");
}

void AsciiWriter::writeIntField(std::string_view key, int32_t value)
{
    // The + 1 is for the semicolon written after the digits.
    if (!fitsPiece(key, NumberText::maxIntLength + 1)) {
        ScopedWriter::writeIntField(key, value);
        return;
    }
    // writeInt puts the digits right behind the key and returns their end, so no temporary string
    // is needed.
    char* at = NumberText::writeInt(keyPiece(room(pieceSize), key), value);
    *at++ = ';';
    commit(at);
}

void AsciiWriter::writeUnsignedField(std::string_view key, uint32_t value)
{
    // Written as the signed value of the same 32 bits, as writeUnsigned does.
    writeIntField(key, static_cast<int32_t>(value));
}

void AsciiWriter::writeBoolField(std::string_view key, bool value)
{
    // 6 is the length of "false;", the longer of the two values.
    if (!fitsPiece(key, 6)) {
        ScopedWriter::writeBoolField(key, value);
        return;
    }
    char* at = keyPiece(room(pieceSize), key);
    std::memcpy(at, value ? "true;" : "false;", value ? 5 : 6);
    commit(at + (value ? 5 : 6));
}

void AsciiWriter::writeStringField(std::string_view key, std::string_view value)
{
    // Texts without quote or backslash go between quotes as they are; others take the escaping way.
    if (!fitsPiece(key, value.size() + 3) ||
        std::any_of(value.begin(), value.end(), [](char c) { return c == '"' || c == '\\'; })) {
        ScopedWriter::writeStringField(key, value);
        return;
    }
    char* at = keyPiece(room(pieceSize), key);
    *at++ = '"';
    // The check above counted three bytes for two quotes and a semicolon, so at most 125 bytes of
    // text are copied here.
    std::memcpy(at, value.data(), value.size());
    at += value.size();
    *at++ = '"';
    *at++ = ';';
    commit(at);
}

void AsciiWriter::openScope(std::string_view word)
{
    // The word, the line start and "{" in one piece: a document opens scopes by the thousand.
    const size_t tabs = static_cast<size_t>(depth());
    if (tabs < sizeof lineStarts - 1 && word.size() <= longestName) {
        char* at = room(pieceSize);
        // beginScope passes an empty view, whose data pointer is null; memcpy must not get a null
        // pointer even for zero bytes.
        if (!word.empty())
            std::memcpy(at, word.data(), word.size());
        at += word.size();
        std::memcpy(at, lineStarts, sizeof lineStarts);
        // Steps over the line feed and the tabs of this depth; the brace then overwrites the first
        // surplus byte of the table.
        at += tabs + 1;
        *at++ = '{';
        commit(at);
    } else {
        put(word);
        newLine();
        put("{");
    }
    // The scope is opened after the brace is written, so the brace stands at the outer depth and
    // the contents one tab further in.
    ScopedWriter::beginScope();
}

void AsciiWriter::beginScope()
{
    openScope({});
}

void AsciiWriter::endScope()
{
    // The scope is closed before the brace is written, so that depth() is again the one at which
    // the opening brace was put.
    ScopedWriter::endScope();
    const size_t tabs = static_cast<size_t>(depth());
    if (tabs < sizeof lineStarts - 1) {
        // The line start and "}" in one piece.
        char* at = room(sizeof lineStarts + 1);
        std::memcpy(at, lineStarts, sizeof lineStarts);
        // At depth 1 the brace lands at index 2 and three bytes are committed: line feed, tab,
        // brace.
        at[tabs + 1] = '}';
        commit(at + tabs + 2);
    } else {
        newLine();
        put("}");
    }
    // An outermost object is complete: a stream that is not a string gets it now.
    if (depth() == 0)
        flush();
}

// Puts no line break of its own before the label: it continues after a key's " = " or after the
// line that an array item has begun.
void AsciiWriter::writeObjectLabel(std::string_view className)
{
    if (className.size() > longestName) {
        put("object ");
        put(className);
        return;
    }
    char* at = room(7 + longestName);
    std::memcpy(at, "object ", 7);
    if (!className.empty())
        std::memcpy(at + 7, className.data(), className.size());
    commit(at + 7 + className.size());
}

void AsciiWriter::writeDefinedLabel(std::string_view name, bool terminated)
{
    if (name.size() > longestName) {
        put("defined ");
        put(name);
        terminate(terminated);
        return;
    }
    char* at = room(8 + longestName + 1);
    std::memcpy(at, "defined ", 8);
    if (!name.empty())
        std::memcpy(at + 8, name.data(), name.size());
    // The semicolon is stored in any case, but the committed end takes it in only when terminated;
    // otherwise the next piece overwrites it.
    at[8 + name.size()] = ';';
    commit(at + 8 + name.size() + (terminated ? 1 : 0));
}

void AsciiWriter::writeComment(std::string_view text)
{
    // No line break follows the text; keys, array items and braces begin with their own.
    newLine();
    put("// ");
    put(text);
}

void AsciiWriter::writeBool(bool value, bool terminated)
{
    using namespace std::string_view_literals;
    if (terminated)
        put(value ? "true;"sv : "false;"sv);
    else
        put(value ? "true"sv : "false"sv);
}

void AsciiWriter::writeInt(int32_t value, bool terminated)
{
    // Room is asked for the longest number and a semicolon, though commit moves at_ only past what
    // was really written.
    char* end = NumberText::writeInt(room(NumberText::maxIntLength + 1), value);
    if (terminated)
        *end++ = ';';
    commit(end);
}

// 4294967295, for example, is written as -1, and values up to 2147483647 look the same either way.
void AsciiWriter::writeUnsigned(uint32_t value, bool terminated)
{
    // Written as the signed value of the same 32 bits; readUnsigned gives them back.
    writeInt(static_cast<int32_t>(value), terminated);
}

void AsciiWriter::writeFloat(float value, bool terminated)
{
    char* end = NumberText::writeFloat(room(NumberText::maxFloatLength + 1), value);
    if (terminated)
        *end++ = ';';
    commit(end);
}

std::string AsciiWriter::quote(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    bool dropped = false;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '\\') {
            if (text[i] == '"')
                out += '\\';
            out += text[i++];
            continue;
        }
        // The reader pairs backslashes from the left: a run before a quote (which we escape with
        // one more) or before the closing quote comes back whole only when its length is even.
        size_t run = 0;
        while (i + run < text.size() && text[i + run] == '\\')
            ++run;
        // A run counts as before a quote also when it ends the text, because the closing quote
        // follows it in the output.
        const bool beforeQuote = i + run == text.size() || text[i + run] == '"';
        size_t kept = run;
        if (beforeQuote && run % 2 == 1) {
            --kept;
            dropped = true;
        }
        // Backslashes are copied, not doubled. Three before a quote are cut to two, then the quote
        // adds its own escape; three before a letter stay three.
        out.append(kept, '\\');
        i += run;
    }
    out += '"';
    // Traced once per text, however many runs were shortened.
    if (dropped)
        Trace::print("backslash before a quote cannot be written; dropped from string");
    return out;
}

void AsciiWriter::writeString(std::string_view text, bool terminated)
{
    // Most texts hold neither quote nor backslash: they are put as they are, between quotes.
    if (std::none_of(text.begin(), text.end(), [](char c) { return c == '"' || c == '\\'; })) {
        // room can offer no more than chunkSize, so 16381 bytes is the longest text built in
        // place: with quotes and semicolon it fills the chunk exactly.
        if (text.size() + 3 > chunkSize) {
            put("\"");
            put(text);
            put(terminated ? "\";" : "\"");
            return;
        }
        char* at = room(text.size() + 3);
        *at++ = '"';
        if (!text.empty())
            std::memcpy(at, text.data(), text.size());
        at += text.size();
        *at++ = '"';
        if (terminated)
            *at++ = ';';
        commit(at);
        return;
    }
    std::string quoted = quote(text);
    if (terminated)
        quoted += ';';
    put(quoted);
}

// Writes the byte count in brackets, then the base64 text on lines one tab deeper than the current
// scope. With a count of 0 no data line follows.
void AsciiWriter::writeBlob(const uint8_t* bytes, size_t count, bool terminated)
{
    put("blob[");
    put(NumberText::formatInt(static_cast<int32_t>(count)));
    put("]");
    std::string line;
    line.reserve(blobLineLength);
    // This local flush hides the member of the same name: it only ends one line of base64 text and
    // hands nothing to the stream.
    auto flush = [&] {
        newLine(1);
        put(line);
        line.clear();
    };
    for (size_t i = 0; i < count; i += 3) {
        // Bytes left for this group, 1 to 3; it is 3 for all groups but possibly the last.
        const size_t n = count - i < 3 ? count - i : 3;
        uint32_t group = static_cast<uint32_t>(bytes[i]) << 16;
        if (n > 1)
            group |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        if (n > 2)
            group |= bytes[i + 2];
        // Three bytes make 24 bits, cut into four indexes of six bits from the top. The single
        // byte 1 gives indexes 0 and 16, hence "AQ==".
        line += base64Alphabet[(group >> 18) & 63];
        line += base64Alphabet[(group >> 12) & 63];
        line += n > 1 ? base64Alphabet[(group >> 6) & 63] : '=';
        line += n > 2 ? base64Alphabet[group & 63] : '=';
        // The line grows by four and 1000 is a multiple of four, so equality is always met; a full
        // line holds 750 bytes. A blobLineLength not divisible by four would never match.
        if (line.size() == blobLineLength)
            flush();
    }
    if (!line.empty())
        flush();
    terminate(terminated);
}

void AsciiWriter::beginArray()
{
    openScope("array");
}

void AsciiWriter::endArray()
{
    endScope();
}

void AsciiWriter::beginArrayItem()
{
    // Only the line start is written here; the item's value or label continues on that line.
    newLine();
}

void AsciiWriter::beginDictionary()
{
    openScope("_dictionary");
}

void AsciiWriter::endDictionary()
{
    endScope();
}

void AsciiWriter::beginDictionaryItem()
{
    newLine();
}

void AsciiWriter::writeEquals()
{
    put(" = ");
}

// Writes a form such as "vec2i(3, -4);" in one piece. The word may have at most 7 characters,
// since 8 bytes are reckoned for it and the bracket. Room per component is maxFloatLength for
// integers too.
template <class T, size_t N>
void AsciiWriter::putVector(std::string_view word, const T (&components)[N], bool terminated)
{
    // "vec4(" and four floats with their separators, ")" and ";".
    char* at = room(8 + N * (NumberText::maxFloatLength + 2) + 2);
    for (const char c : word)
        *at++ = c;
    *at++ = '(';
    for (size_t i = 0; i < N; ++i) {
        if (i > 0) {
            *at++ = ',';
            *at++ = ' ';
        }
        if constexpr (std::is_same_v<T, float>)
            at = NumberText::writeFloat(at, components[i]);
        else
            at = NumberText::writeInt(at, components[i]);
    }
    *at++ = ')';
    if (terminated)
        *at++ = ';';
    commit(at);
}

namespace {

// Names longer than this take the key-by-key way.
constexpr size_t longestPieceName = 64;
// The usual head and tail are copied at a fixed size, which takes no call, and cut.
constexpr size_t shortHead = 64;
constexpr size_t shortTail = 32;

} // namespace

// The key stands one tab deeper than the braces, so the depth itself may be at most 62 here.
bool AsciiWriter::fitsVec2iObject(std::string_view className, std::string_view key) const
{
    return static_cast<size_t>(depth()) + 1 < sizeof lineStarts - 1 && className.size() <= longestPieceName &&
        key.size() <= longestPieceName;
}

// Builds the fixed text on both sides of the numbers. At depth 1, class "A" and key "k" give a
// head of 2 + 7 + 1 + 2 + 1 + 3 + 1 + 9 = 26 bytes and a tail of 5. The caller must have checked
// fitsVec2iObject, as nothing is bounded here but the asserted array sizes.
void AsciiWriter::makeVec2iObjectPiece(Vec2iObjectPiece& p, std::string_view className, std::string_view key,
    int depth)
{
    static_assert(sizeof Vec2iObjectPiece::head >= 3 * sizeof lineStarts + 7 + 2 * longestPieceName + 9);
    static_assert(sizeof Vec2iObjectPiece::tail >= 2 + sizeof lineStarts + 1);
    const size_t tabs = static_cast<size_t>(depth);
    p.className = className;
    p.key = key;
    p.depth = depth;
    char* at = p.head;
    const auto copy = [&at](const char* from, size_t count) {
        std::memcpy(at, from, count);
        at += count;
    };
    copy(lineStarts, tabs + 1);
    // Remembered so that an object following a key can skip the leading line break, which only
    // array items need.
    p.lineStartSize = tabs + 1;
    copy("object ", 7);
    copy(className.data(), className.size());
    copy(lineStarts, tabs + 1);
    *at++ = '{';
    copy(lineStarts, tabs + 2);
    copy(key.data(), key.size());
    copy(" = vec2i(", 9);
    p.headSize = static_cast<size_t>(at - p.head);
    at = p.tail;
    copy(");", 2);
    copy(lineStarts, tabs + 1);
    *at++ = '}';
    p.tailSize = static_cast<size_t>(at - p.tail);
}

const AsciiWriter::Vec2iObjectPiece& AsciiWriter::vec2iObjectPiece(std::string_view className, std::string_view key)
{
    // The depth belongs to the comparison because tabs are part of the stored text. An unused
    // piece has depth -1 and so never matches, even for empty names.
    const auto matches = [&](const Vec2iObjectPiece& p) {
        return p.depth == depth() && p.key == key && p.className == className;
    };
    if (!matches(vec2iPieces_[lastVec2iPiece_])) {
        // With two pieces, flipping the index leads to the one not used last. If that does not
        // match either, it is the older and is rebuilt, so kinds that alternate both stay stored.
        lastVec2iPiece_ ^= 1;
        if (!matches(vec2iPieces_[lastVec2iPiece_]))
            makeVec2iObjectPiece(vec2iPieces_[lastVec2iPiece_], className, key, depth());
    }
    return vec2iPieces_[lastVec2iPiece_];
}

bool AsciiWriter::writeVec2iObject(std::string_view className, std::string_view key, const Vector2i& value)
{
    // What writeObjectLabel, beginScope, writeKey, writeVec2i and endScope put, in one piece: paths
    // hold such objects by the thousand. Deep or long ones take the key-by-key way.
    if (!fitsVec2iObject(className, key))
        return false;
    const Vec2iObjectPiece& p = vec2iObjectPiece(className, key);
    const char* head = p.head + p.lineStartSize;
    const size_t headSize = p.headSize - p.lineStartSize;
    // The fixed-size copies may reach past the text's longest size.
    char* at = room(sizeof p.head + 2 * NumberText::maxIntLength + 2 + sizeof p.tail + shortHead + shortTail);
    // Copying 64 bytes stays inside head, since the skipped line start is at most 63 bytes and the
    // array has 352. Surplus bytes are overwritten by the numbers or left beyond the committed
    // end.
    if (headSize <= shortHead)
        std::memcpy(at, head, shortHead);
    else
        std::memcpy(at, head, headSize);
    at += headSize;
    at = NumberText::writeInt(at, value.x);
    *at++ = ',';
    *at++ = ' ';
    at = NumberText::writeInt(at, value.y);
    if (p.tailSize <= shortTail)
        std::memcpy(at, p.tail, shortTail);
    else
        std::memcpy(at, p.tail, p.tailSize);
    at += p.tailSize;
    commit(at);
    return true;
}

bool AsciiWriter::writeVec2iObjectItems(std::string_view className, std::string_view key, const Vector2i* values,
    size_t count)
{
    if (!fitsVec2iObject(className, key))
        return false;
    // An empty list is reported as written: true only tells the caller not to go item by item.
    if (count == 0)
        return true;
    // The reference stays good through the loop, as neither the depth nor the stored pieces change
    // there.
    const Vec2iObjectPiece& p = vec2iObjectPiece(className, key);
    // The fixed-size copies may reach past an item's longest text.
    const size_t itemRoom = p.headSize + 2 * NumberText::maxIntLength + 2 + p.tailSize + shortHead + shortTail;
    // Decided once for all items. Here headSize includes the line start, which is copied for each
    // item.
    const bool shortPieces = p.headSize <= shortHead && p.tailSize <= shortTail;
    for (size_t i = 0; i < count; ++i) {
        // Room is asked anew for each item, so a list of any length passes through the chunk and
        // each item stays whole in it.
        char* at = room(itemRoom);
        if (shortPieces)
            std::memcpy(at, p.head, shortHead);
        else
            std::memcpy(at, p.head, p.headSize);
        at += p.headSize;
        at = NumberText::writeInt(at, values[i].x);
        *at++ = ',';
        *at++ = ' ';
        at = NumberText::writeInt(at, values[i].y);
        if (shortPieces)
            std::memcpy(at, p.tail, shortTail);
        else
            std::memcpy(at, p.tail, p.tailSize);
        at += p.tailSize;
        commit(at);
    }
    return true;
}

void AsciiWriter::writeVec2i(const Vector2i& v, bool terminated)
{
    const int32_t c[] = {v.x, v.y};
    putVector("vec2i", c, terminated);
}

void AsciiWriter::writeVec2(const Vector2& v, bool terminated)
{
    const float c[] = {v.x, v.y};
    putVector("vec2", c, terminated);
}

void AsciiWriter::writeVec3i(const Vector3i& v, bool terminated)
{
    const int32_t c[] = {v.x, v.y, v.z};
    putVector("vec3i", c, terminated);
}

void AsciiWriter::writeVec3(const Vector3& v, bool terminated)
{
    const float c[] = {v.x, v.y, v.z};
    putVector("vec3", c, terminated);
}

void AsciiWriter::writeVec4(const Vector4& v, bool terminated)
{
    const float c[] = {v.x, v.y, v.z, v.w};
    putVector("vec4", c, terminated);
}

} // namespace vx
