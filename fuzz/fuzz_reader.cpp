// Documents as they arrive from the network: any bytes through readerForStream (type header,
// inflating, nesting), then reader operations chosen by the first bytes of the input.
#include "brask/Trace.h"
#include "brask/io/ArchiveManager.h"
#include "brask/io/StringInput.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using namespace vx;

namespace {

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
        switch (op % 22) {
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
        default: r.expectArrayStart(); break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        Trace::instance()->setChannel(1, Trace::instance()->nullSink());
        return true;
    }();
    (void)quiet;
    // First byte: how many operation bytes follow; the rest is the document.
    const size_t opCount = size > 0 ? data[0] % 64 : 0;
    if (size < 1 + opCount)
        return 0;
    std::vector<uint8_t> ops(data + 1, data + 1 + opCount);
    std::string document(reinterpret_cast<const char*>(data + 1 + opCount), size - 1 - opCount);
    auto reader = ArchiveManager::readerForStream(std::make_shared<StringInput>(std::move(document)));
    if (reader)
        drive(*reader, ops);
    return 0;
}
