// Documents as they arrive from the network: any bytes through readerForStream (type header,
// inflating, nesting), then either reader operations chosen by the first bytes of the input, or a
// restore through the persistence framework into classes that use every binder family.
#include "QuietTrace.h"
#include "brask/io/ArchiveManager.h"
#include "brask/io/AsciiWriter.h"
#include "brask/io/ObjectBinder.h"
#include "brask/io/StringInput.h"
#include "brask/io/StringOutput.h"

#include <cstddef>
#include <cstdint>
#include <string>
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

void drive(ScopedReader& r, const std::vector<uint8_t>& ops)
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
        switch (op % 25) {
        case 0: r.readKey(s, end); break;
        case 1: r.readWord(s); break;
        case 2: r.readLabel(s, flag, end); break;
        case 3: r.readBool(flag, end, terminated); break;
        case 4: r.readInt(i, end, terminated); break;
        case 5: r.readUnsigned(u, end, terminated); break;
        case 6: r.readFloat(f, end, terminated); break;
        case 7: r.readString(s, end, terminated); break;
        case 8: {
            int32_t size = 0;
            if (r.readBlobSize(size, end) && !end && size <= (1 << 20)) {
                std::vector<uint8_t> data(static_cast<size_t>(size));
                r.readBlobData(data.data(), size, true);
            }
            break;
        }
        case 9: r.readArrayStart(end); break;
        case 10: r.readVec2(v2, end, terminated); break;
        case 11: r.readVec2i(v2i, end, terminated); break;
        case 12: r.readVec3i(v3i, end, terminated); break;
        case 13: r.readVec3(v3, end, terminated); break;
        case 14: r.readVec4(v4, end, terminated); break;
        case 15: r.readEquals(); break;
        case 16: r.readDictionaryStart(end); break;
        case 17: r.skipValue(); break;
        case 18: r.readScopeStart(flag); break;
        case 19: r.expectKey("key"); break;
        case 20: r.expectString(s); break;
        case 21: r.expectArrayStart(); break;
        // The one-step forms the path reading takes, at whatever place the operations reached.
        case 22: r.takeVec2iObject("HexCoord", "hex", v2i); break;
        case 23: r.takeVec2iObjects("HexCoord", "hex"); break;
        default: r.takeScopeEnd(); break;
        }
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
        drive(*reader, ops);
    }
    return 0;
}
