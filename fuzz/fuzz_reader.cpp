// Documents as they arrive from the network: any bytes through readerForStream (type header,
// inflating, nesting), then either reader operations chosen by the first bytes of the input, or a
// restore through the persistence framework into classes that use every binder family. A plain
// text document is also read by every method of classifying its blocks the processor has: they
// must give the same tokens, texts and line numbers, and the same answers to the operations.
#include "QuietTrace.h"
#include "brask/io/ArchiveManager.h"
#include "brask/io/AsciiReader.h"
#include "brask/io/AsciiWriter.h"
#include "brask/io/ObjectBinder.h"
#include "brask/io/StringInput.h"
#include "brask/io/StringOutput.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using namespace vx;

namespace {

class Leaf : public Persistable {
    VX_PERSISTABLE(Leaf)
    template <BinderOf<Leaf> Binder>
    static void bindFields(Binder& b) { b.bind("rate", &Leaf::rate).bind("name", &Leaf::name); }
    bool operator<(const Leaf& o) const { return rate < o.rate; }
    int32_t rate = 0;
    std::string name;
};

class Node : public Leaf {
    VX_PERSISTABLE(Node)
    template <BinderOf<Node> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("flag", &Node::flag)
            .bind("big", &Node::big)
            .bind("small", &Node::small)
            .bind("scale", &Node::scale)
            .bind("v2", &Node::v2)
            .bind("v2i", &Node::v2i)
            .bind("v3", &Node::v3)
            .bind("v3i", &Node::v3i)
            .bind("v4", &Node::v4)
            .bind("leaf", &Node::leaf)
            .bind("child", &Node::child, overrideKey)
            .bind("children", &Node::children)
            .bind("list", &Node::list)
            .bind("numbers", &Node::numbers)
            .bind("leaves", &Node::leaves)
            .bind("table", &Node::table)
            .bind("named", &Node::named)
            .bind("groups", &Node::groups)
            .bind("byLeaf", &Node::byLeaf)
            .template base<Leaf>();
    }
    bool flag = false;
    uint32_t big = 0;
    uint16_t small = 0;
    float scale = 0;
    Vector2 v2;
    Vector2i v2i;
    Vector3 v3;
    Vector3i v3i;
    Vector4 v4;
    Leaf leaf;
    std::shared_ptr<Leaf> child;
    std::vector<std::shared_ptr<Leaf>> children;
    std::list<std::shared_ptr<Node>> list;
    std::vector<int32_t> numbers;
    std::vector<Leaf> leaves;
    std::map<int32_t, std::string> table;
    std::map<std::string, std::shared_ptr<Leaf>> named;
    std::map<int32_t, std::vector<std::shared_ptr<Node>>> groups;
    std::map<Leaf, Vector2i> byLeaf;
};

VX_DEFINE_PERSISTABLE(Leaf)
VX_REGISTER_PERSISTABLE(Leaf)
VX_DEFINE_PERSISTABLE(Node)
VX_REGISTER_PERSISTABLE(Node)

// What a reader answered: each operation's result and the values it read, the reader's last token
// and line, texts by their hashes (a long one may stay for thousands of operations). Kept where
// `out` is given.
template <class... V>
void record(std::string* out, const ScopedReader& r, bool result, const std::string& read, const V&... values)
{
    if (!out)
        return;
    const auto add = [out](const auto& value) { out->append(reinterpret_cast<const char*>(&value), sizeof value); };
    add(result);
    (add(values), ...);
    add(std::hash<std::string>{}(read));
    if (const auto* text = dynamic_cast<const AsciiReader*>(&r)) {
        add(text->token());
        add(std::hash<std::string>{}(text->tokenText()));
    }
    add(r.lineNumber());
}

void drive(ScopedReader& r, const std::vector<uint8_t>& ops, std::string* transcript = nullptr)
{
    bool end = false, flag = false;
    int32_t i = 0;
    uint32_t u = 0;
    float f = 0;
    std::string s;
    Vector2 v2;
    Vector2i v2i;
    Vector3 v3;
    Vector3i v3i;
    Vector4 v4;
    // Bounded: every operation consumes at least one token or fails.
    for (size_t step = 0; step < 4096 && r.isGood(); ++step) {
        const uint8_t op = ops.empty() ? static_cast<uint8_t>(step) : ops[step % ops.size()];
        const bool terminated = op & 0x80;
        bool done = false;
        switch (op % 25) {
        case 0: done = r.readKey(s, end); break;
        case 1: done = r.readWord(s); break;
        case 2: done = r.readLabel(s, flag, end); break;
        case 3: done = r.readBool(flag, end, terminated); break;
        case 4: done = r.readInt(i, end, terminated); break;
        case 5: done = r.readUnsigned(u, end, terminated); break;
        case 6: done = r.readFloat(f, end, terminated); break;
        case 7: done = r.readString(s, end, terminated); break;
        case 8: {
            int32_t size = 0;
            if ((done = r.readBlobSize(size, end)) && !end && size <= (1 << 20)) {
                std::vector<uint8_t> data(static_cast<size_t>(size));
                done = r.readBlobData(data.data(), size, true);
                if (transcript)
                    transcript->append(std::to_string(
                        std::hash<std::string_view>{}(std::string_view(reinterpret_cast<char*>(data.data()), data.size()))));
            }
            break;
        }
        case 9: done = r.readArrayStart(end); break;
        case 10: done = r.readVec2(v2, end, terminated); break;
        case 11: done = r.readVec2i(v2i, end, terminated); break;
        case 12: done = r.readVec3i(v3i, end, terminated); break;
        case 13: done = r.readVec3(v3, end, terminated); break;
        case 14: done = r.readVec4(v4, end, terminated); break;
        case 15: done = r.readEquals(); break;
        case 16: done = r.readDictionaryStart(end); break;
        case 17: done = r.skipValue(); break;
        case 18: done = r.readScopeStart(flag); break;
        case 19: done = r.expectKey("key"); break;
        case 20: done = r.expectString(s); break;
        case 21: done = r.expectArrayStart(); break;
        // The one-step forms the path reading takes, at whatever place the operations reached.
        case 22: done = r.takeVec2iObject("HexCoord", "hex", v2i); break;
        case 23: {
            const std::span<const Vector2i> run = r.takeVec2iObjects("HexCoord", "hex");
            done = !run.empty();
            if (transcript)
                transcript->append(reinterpret_cast<const char*>(run.data()), run.size_bytes());
            break;
        }
        default: done = r.takeScopeEnd(); break;
        }
        record(transcript, r, done, s, end, flag, i, u, f, v2, v2i, v3, v3i, v4, r.depth());
    }
}

// Every token of the text: code, text and line.
std::string tokens(AsciiReader& reader)
{
    std::string out;
    while (reader.nextToken())
        out += std::to_string(reader.token()) + ":" + reader.tokenText() + "@" + std::to_string(reader.lineNumber()) +
            "\n";
    return out;
}

[[noreturn]] void readDifferently(
    TextBlock::Method method, const char* what, const std::string& expected, const std::string& got)
{
    size_t at = 0;
    while (at < expected.size() && at < got.size() && expected[at] == got[at])
        ++at;
    static const char* const names[] = {"byte by byte", "16 bytes a step", "32 bytes a step", "64 bytes a step"};
    std::fprintf(stderr, "the block method %s reads %s differently from the fastest at byte %zu of %zu\n",
        names[static_cast<int>(method)], what, at, expected.size());
    std::abort();
}

// The operations on the reader readerForStream made, and, for a plain text document, the same
// operations and a read of every token by a reader of each other block method the processor has.
void compareMethods(ScopedReader& reader, const std::string& text, const std::vector<uint8_t>& ops)
{
    const bool plain = dynamic_cast<AsciiReader*>(&reader) && !text.empty();
    std::string expected;
    drive(reader, ops, plain ? &expected : nullptr);
    if (!plain)
        return;
    const TextBlock::Method fastest = TextBlock::fastest();
    AsciiReader first(std::make_shared<StringInput>(text), fastest);
    const std::string expectedTokens = tokens(first);
    for (const auto method : {TextBlock::Method::Bytewise, TextBlock::Method::Vector16, TextBlock::Method::Vector32,
             TextBlock::Method::Vector64}) {
        if (method == fastest || !TextBlock::available(method))
            continue;
        AsciiReader byTokens(std::make_shared<StringInput>(text), method);
        const std::string read = tokens(byTokens);
        if (read != expectedTokens)
            readDifferently(method, "the tokens", expectedTokens, read);
        AsciiReader driven(std::make_shared<StringInput>(text), method);
        driven.setFromOutside(true);
        std::string transcript;
        drive(driven, ops, &transcript);
        if (transcript != expected)
            readDifferently(method, "the operations", expected, transcript);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietTrace();
    // First byte: how many operation bytes follow (low six bits) and whether the document is
    // restored as an object instead (bit 6); the rest is the document.
    const size_t opCount = size > 0 ? data[0] % 64 : 0;
    const bool restoreObject = size > 0 && (data[0] & 0x40);
    if (size < 1 + opCount)
        return 0;
    std::vector<uint8_t> ops(data + 1, data + 1 + opCount);
    std::string document(reinterpret_cast<const char*>(data + 1 + opCount), size - 1 - opCount);
    // The text after a plain text document's header, which every method reads again.
    const std::string text = document.starts_with("A0") ? document.substr(2) : std::string();
    auto reader = ArchiveManager::readerForStream(std::make_shared<StringInput>(std::move(document)));
    if (reader && restoreObject) {
        std::shared_ptr<Persistable> object;
        if (PersistableFactory::instance()->readObject(*reader, object) && object) {
            // What was read must write again.
            auto out = std::make_shared<StringOutput>();
            AsciiWriter writer(out);
            object->write(writer);
        }
    } else if (reader) {
        compareMethods(*reader, text, ops);
    }
    return 0;
}
