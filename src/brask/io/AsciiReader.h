#pragma once

#include "brask/io/ScopedReader.h"
#include "brask/io/TextBlock.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// Reads the text object format from a stream positioned just after the two-byte type header.
// A small state machine over the bytes: words, quoted strings, one-character tokens, comments and
// base64 blob data. The stream is read in pieces into a buffer, and runs of white space, word
// bytes and string bytes are taken in one step: documents of many megabytes arrive every turn.
class AsciiReader : public ScopedReader {
public:
    // Token codes: one-character tokens are their own byte value.
    enum Token : int {
        None = -1,
        Word = 200,
        QuotedString = 201,
        ObjectWord = 202,
        DefinedWord = 203,
        ArrayWord = 204,
        DictionaryWord = 205,
        TrueWord = 206,
        FalseWord = 207,
        BlobWord = 208, // also the end of blob data
    };

    // Deeper nesting than this is refused: documents come from the network, and every level
    // costs the restoring code a stack frame.
    static constexpr int maxDepth = 256;

    // The text's blocks are classified by the fastest method the processor has; tests and the fuzz
    // target name each method it has (TextBlock::available) to read the same text by every one.
    explicit AsciiReader(std::shared_ptr<InputStream> stream, TextBlock::Method method = TextBlock::fastest());

    bool readKey(std::string& key, bool& end) override;
    bool readKeyView(std::string_view& key, std::string& storage, bool& end) override;
    bool readWord(std::string& text) override;
    bool readLabel(std::string& name, bool& isDefined, bool& end) override;
    bool readBool(bool& value, bool& end, bool terminated) override;
    bool readInt(int32_t& value, bool& end, bool terminated) override;
    bool readUnsigned(uint32_t& value, bool& end, bool terminated) override;
    bool readFloat(float& value, bool& end, bool terminated) override;
    bool readString(std::string& value, bool& end, bool terminated) override;
    bool readBlobSize(int32_t& size, bool& end) override;
    bool readBlobData(uint8_t* buffer, int32_t size, bool terminated) override;
    bool readArrayStart(bool& end) override;
    bool readVec2(Vector2& value, bool& end, bool terminated) override;
    bool readVec2i(Vector2i& value, bool& end, bool terminated) override;
    bool takeVec2iObject(std::string_view className, std::string_view key, Vector2i& value) override;
    std::span<const Vector2i> takeVec2iObjects(std::string_view className, std::string_view key) override;
    bool takeScopeEnd() override;
    bool readVec3i(Vector3i& value, bool& end, bool terminated) override;
    bool readVec3(Vector3& value, bool& end, bool terminated) override;
    bool readVec4(Vector4& value, bool& end, bool terminated) override;
    bool readEquals() override;
    bool readDictionaryStart(bool& end) override;
    bool skipValue() override;
    bool readScopeStart(bool& empty) override;
    int lineNumber() const override;
    std::string sourceName() const override;

    // The next token: its code (Token or a one-character token's byte) and text. False when the
    // stream cannot deliver ("error reading from stream"). Exposed for tests and tools.
    bool nextToken();
    int token() const { return token_; }
    const std::string& tokenText() const
    {
        if (view_.data() != text_.data())
            text_.assign(view_);
        view_ = text_;
        return text_;
    }

private:
    enum State {
        Between,
        InWord,
        InString,
        AfterBackslash,
        SlashBetween,
        SlashInWord,
        LineComment,
        BlockComment,
        StarInComment,
        BlobData,
    };

    bool feed(char c);
    bool refill();
    void takeRun();
    bool takeWholeToken();
    bool tookWord(const char* start, const char* end);
    template <bool fresh>
    bool scanToken(uint64_t place);
    [[gnu::noinline]] bool scanNewBlock();
    // Classifies the block of the buffer from at on.
    void classifyBlock(const char* at);
    template <uint64_t TextBlock::*bits>
    const char* firstInBlocks(const char* at);
    // Forgets the classified block and the one-character token seen after a word: where the
    // buffer changes, and wherever the byte path may leave a byte pushed back or a token half
    // read, so that nextToken's shortcuts, which look at neither, stay away until it is done.
    void forgetPlaces();
    bool readToken();
    bool endWord();
    void startBlob(uint8_t* buffer, int32_t size);
    void feedBlob(char c);
    void storeBlobGroup();

    bool takeOneChar(char c);
    // Whether the plain reads below may look at the buffer: no byte pushed back, between tokens.
    bool canTakeWhole() const { return !pushBack_ && state_ == Between; }
    // The reading place moved to `at`, the one-character token `last` (lying just before at) the
    // last token.
    void tookOneChar(const char* at, std::string_view last);
    // "key =", an int, a bool or a quoted string with its ";", or an "object"/"defined" label in the plain form the writer gives
    // them, white space before each token: in one step when they lie whole in the buffer. False,
    // having taken nothing, for anything else, which the token path then reads.
    bool takeWrittenKey(std::string_view& key);
    bool takeWrittenInt(int32_t& value);
    bool takeWrittenBool(bool& value);
    bool takeWrittenString(std::string& value);
    bool takeWrittenLabel(std::string& name, bool& isDefined);
    // The keyword ("array", "_dictionary"), white space and "{", scope not yet entered.
    bool takeWrittenOpening(std::string_view keyword);
    // The "}" that closes the scope, where a key or a value could stand, in the writer's form: taken
    // as a read meets it (the scope left, end set). False, having taken nothing, for anything else.
    bool takeWrittenEnd(bool& end);
    // A key as takeWrittenKey takes it or the "}" as takeWrittenEnd takes it, the white space before
    // either passed over once: every object's keys end in one.
    bool takeWrittenKeyOrEnd(std::string_view& key, bool& end);
    // takeWrittenKey from `start`, the first byte after the white space.
    bool takeWrittenKeyAt(const char* start, std::string_view& key);
    // takeWrittenEnd from `at`, the first byte after the white space.
    bool takeWrittenEndAt(const char* at, bool& end);
    // The reads above by the token path, for all that the one-step reads leave (after a "}" taken
    // as the end of the scope): out of line, so that the one-step reads save no registers for it.
    [[gnu::noinline]] bool readKeyTokens(std::string& key, bool& end);
    [[gnu::noinline]] bool readLabelTokens(std::string& name, bool& isDefined, bool& end);
    [[gnu::noinline]] bool readBoolTokens(bool& value, bool& end, bool terminated);
    [[gnu::noinline]] bool readIntTokens(int32_t& value, bool& end, bool terminated);
    [[gnu::noinline]] bool readStringTokens(std::string& value, bool& end, bool terminated);
    // The reading place moved to `after`, the "}" just before it the last token: where the one-step
    // reads of whole objects and scope ends stop.
    void tookClosingBrace(const char* after);
    bool isToken(int code);
    bool isNameToken() const { return token_ == Word || token_ == QuotedString; }
    bool readTerminator(bool terminated);
    bool atEnd(bool& end);
    bool openScope();
    bool skipTo(int code);
    bool skipBlobData();
    bool skipBlock();
    template <class T, int N>
    bool readVector(const char* word, T (&components)[N], bool& end, bool terminated, bool reportWord,
        const char* terminatorMessage);
    template <class T, int N>
    bool takeWholeVector(std::string_view word, T (&components)[N], bool terminated);
    bool rawToken(const char*& at, std::string_view& token) const;
    bool rawOneChar(const char*& at, std::string_view& token, char c) const;
    bool rawWord(const char*& at, std::string_view& token) const;
    template <class T, int N>
    bool rawVector(const char*& at, std::string_view& token, std::string_view word, T (&components)[N],
        bool terminated) const;
    // Adds the line feeds read since the last count to line_.
    void countLines() const;

    // Bytes read from the stream (or borrowed from it) and not yet fed.
    static constexpr size_t bufferSize = 64 * 1024;
    std::unique_ptr<char[]> buffer_;
    const char* next_ = nullptr;
    const char* end_ = nullptr;
    // Whether next_ to end_ are bytes borrowed from the stream, which stay as long as it does.
    bool borrowed_ = false;
    // A byte of the buffer seen to be a one-character token just after a word ("value;", "key ="):
    // the next token where reading goes on right there. The bytes stay until the next refill,
    // which forgets it (the place points at a byte outside every buffer).
    static constexpr char noOneChar_ = 0;
    const char* oneCharNext_ = &noOneChar_;

    bool pushBack_ = false;
    char current_ = 0;
    // The current token's text: in the buffer where it lay whole there (valid until the next
    // token is read), else in text_, where the byte-by-byte path builds it.
    mutable std::string_view view_;
    mutable std::string text_;
    // The line feeds before lineMark_, a place in the buffer: those after it up to the reading
    // place are counted when a line number is asked for, or the buffer left.
    mutable int line_ = 0;
    mutable const char* lineMark_ = nullptr;
    int token_ = None;
    State state_ = Between;

    // The values of the last run of vec2i objects taken, kept for the next run's storage.
    std::vector<Vector2i> vec2iRun_;
    // The bytes between the numbers of two objects of that run.
    std::string runBetween_;

    uint8_t* blob_ = nullptr;
    int32_t blobSize_ = 0;
    int32_t blobPosition_ = 0;
    int blobGroup_ = 0;
    uint32_t blobBits_ = 0;

    // The block of the buffer the token scan classified last, from blockStart_ on; none after a
    // refill, which may put other bytes where it lay. Before the first refill the reading place is
    // null too: the block then holds nothing but bytes that stop the scan there, at the end.
    const char* blockStart_ = nullptr;
    TextBlock block_{~uint64_t{0}, ~uint64_t{0}};
    TextBlock::Method blockMethod_;
    TextBlock::Classifier classifyBlock_;
};

} // namespace vx
