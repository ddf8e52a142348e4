// A connection's byte stream in hostile chunks: the framer must neither overrun its buffers nor
// stop making progress, and every message it yields must parse or be refused cleanly.
#include "QuietTrace.h"
#include "tessera/RpcFramer.h"
#include "tessera/XmlRpcParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace vx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietTrace();
    static RpcFramer framer; // the body buffer is allocated once, as on a real connection
    framer.reset();
    framer.messages().clear();

    // First byte: the chunk size pattern; the rest is the stream.
    if (size < 1)
        return 0;
    const size_t chunkBase = data[0] % 32 + 1;
    const char* stream = reinterpret_cast<const char*>(data + 1);
    const size_t streamSize = size - 1;
    size_t at = 0;
    size_t round = 0;
    while (at < streamSize) {
        const size_t chunk = std::min(streamSize - at, chunkBase + (round++ % 3) * 7);
        if (!framer.feed(stream + at, chunk))
            framer.reset(); // a new connection
        at += chunk;
    }
    FramedMessage message;
    while (framer.takeMessage(message)) {
        if (message.body.size() > RpcFramer::bodyCapacity)
            std::abort();
        parseXmlRpc(message.body);
    }
    return 0;
}
