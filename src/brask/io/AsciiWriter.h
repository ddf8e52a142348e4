#pragma once

#include "brask/io/ScopedWriter.h"

#include <cstring>
#include <memory>
#include <string>

namespace vx {

// Writes the text object format: "A0" and a line feed first, then tokens, values, line breaks and
// tab indentation (one tab per open scope) that AsciiReader reads back.
class AsciiWriter : public ScopedWriter {
public:
    // Blob data lines hold this many base64 characters (the last one fewer).
    static constexpr size_t blobLineLength = 1000;

    explicit AsciiWriter(std::shared_ptr<OutputStream> stream);
    // Hands what is still gathered to the stream.
    ~AsciiWriter() override;
    AsciiWriter(const AsciiWriter&) = delete;
    AsciiWriter& operator=(const AsciiWriter&) = delete;

    void writeKey(std::string_view name) override;
    void writeIntField(std::string_view key, int32_t value) override;
    void writeUnsignedField(std::string_view key, uint32_t value) override;
    void writeBoolField(std::string_view key, bool value) override;
    void writeStringField(std::string_view key, std::string_view value) override;
    void beginScope() override;
    void endScope() override;
    void writeObjectLabel(std::string_view className) override;
    void writeDefinedLabel(std::string_view name, bool terminated) override;
    void writeComment(std::string_view text) override;
    void writeBool(bool value, bool terminated) override;
    void writeInt(int32_t value, bool terminated) override;
    void writeUnsigned(uint32_t value, bool terminated) override;
    void writeFloat(float value, bool terminated) override;
    void writeString(std::string_view text, bool terminated) override;
    void writeBlob(const uint8_t* bytes, size_t count, bool terminated) override;
    void beginArray() override;
    void endArray() override;
    void beginArrayItem() override;
    void endArrayItem() override {}
    void beginDictionary() override;
    void endDictionary() override;
    void beginDictionaryItem() override;
    void writeEquals() override;
    void writeVec2i(const Vector2i& value, bool terminated) override;
    void writeVec2(const Vector2& value, bool terminated) override;
    void writeVec3i(const Vector3i& value, bool terminated) override;
    void writeVec3(const Vector3& value, bool terminated) override;
    void writeVec4(const Vector4& value, bool terminated) override;
    bool writeVec2iObject(std::string_view className, std::string_view key, const Vector2i& value) override;
    bool writeVec2iObjectItems(std::string_view className, std::string_view key, const Vector2i* values,
        size_t count) override;

    // The quoted form of a text as writeString writes it: a quote becomes \", and a run of
    // backslashes right before a quote or the end, which the reader cannot give back, loses its
    // last backslash (traced).
    static std::string quote(std::string_view text);

private:
    // Values are put in one piece each: a line break with its indentation, a key with its line,
    // a number or vector with its terminator.
    void newLine(int extraTabs = 0);
    // word, then a line break and "{" at the current depth, in one piece; the scope is opened.
    void openScope(std::string_view word);
    // Room for count bytes (at most chunkSize) at the gathered text's end, where a piece is put
    // together in place; commit then takes it up to end.
    char* room(size_t count)
    {
        if (static_cast<size_t>(chunkEnd_ - at_) < count)
            flush();
        return at_;
    }
    void commit(char* end) { at_ = end; }
    void put(std::string_view text)
    {
        if (text.empty())
            return;
        if (text.size() <= static_cast<size_t>(chunkEnd_ - at_)) {
            std::memcpy(at_, text.data(), text.size());
            commit(at_ + text.size());
            return;
        }
        putLong(text);
    }
    void putLong(std::string_view text);
    void terminate(bool terminated)
    {
        if (terminated)
            put(";");
    }
    // The line start at the current depth, the key and " = " at out, which has room for them when
    // the key fits a piece (see piece); the end is returned.
    char* keyPiece(char* out, std::string_view key) const;
    // Whether a key's line start, the key and a value of up to valueSize bytes fit a piece.
    bool fitsPiece(std::string_view key, size_t valueSize) const;
    template <class T, size_t N>
    void putVector(std::string_view word, const T (&components)[N], bool terminated);
    // Hands the gathered pieces to the stream.
    void flush();

    // The text of a class, key and depth written by writeVec2iObject around its numbers: objects of
    // one kind come by the thousand, one after the other (a path's hexes).
    struct Vec2iObjectPiece {
        std::string className;
        std::string key;
        int depth = -1;
        // The line start of an array item at the depth, "object " with the class, "{" and the
        // key's line, up to "vec2i(": an object alone starts after the line start.
        char head[352] = {};
        size_t headSize = 0;
        size_t lineStartSize = 0;
        // ");" and the line of the closing brace.
        char tail[72] = {};
        size_t tailSize = 0;
    };
    // Whether the class and key at the current depth have a piece (the depth within the line
    // starts, names not too long).
    bool fitsVec2iObject(std::string_view className, std::string_view key) const;
    // The piece of the class and key at the current depth: one of the two last used, or made anew
    // in place of the older (a unit's own hexes and its path's come in turn).
    const Vec2iObjectPiece& vec2iObjectPiece(std::string_view className, std::string_view key);
    static void makeVec2iObjectPiece(Vec2iObjectPiece& piece, std::string_view className, std::string_view key,
        int depth);

    Vec2iObjectPiece vec2iPieces_[2];
    // The piece made or used last.
    size_t lastVec2iPiece_ = 0;
    // Pieces are put together in chunk_, from its start to at_: one append to a string costs
    // more than most pieces' own bytes. flush hands them to out_, the stream's own string when it
    // has one (see OutputStream::appendTarget; the stream has them handed over before its string
    // is read), else to the stream's write: when an outermost scope closes, when the chunk is full
    // and when the writer ends.
    static constexpr size_t chunkSize = 16 * 1024;
    std::unique_ptr<char[]> chunk_;
    char* at_ = nullptr;
    char* chunkEnd_ = nullptr;
    std::string* out_ = nullptr;
};

} // namespace vx
