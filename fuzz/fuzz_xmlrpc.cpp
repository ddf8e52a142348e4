// Response and push bodies as they arrive: parse, look values up, read every record from them,
// check them for faults and write the tree back out.
#include "QuietTrace.h"
#include "tessera/MapRecord.h"
#include "tessera/MyGameRecord.h"
#include "tessera/PlayerStatsRecord.h"
#include "tessera/PrizeRecord.h"
#include "tessera/Rpc.h"
#include "tessera/TournamentRecord.h"
#include "tessera/XmlRpcParser.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using namespace vx;

namespace {

// Gives checkFault an Rpc object to run on: the overrides write no request and accept every
// response.
class FuzzCall final : public Rpc {
public:
    FuzzCall() : Rpc(nullptr) {}
    void writeRequest(std::string&, int) override {}
    bool parseResponse(const std::string&) override { return true; }
    CallKind callKind() const override { return CallKind::free(); }
};

// Calls every typed getter on the node whatever type it holds, so mismatched reads are exercised
// as well, then goes down into struct members and array elements. The values read are thrown away.
void visit(const XmlNode& node, int depth)
{
    std::string text;
    std::vector<std::string> names;
    std::vector<std::string> strings;
    int32_t i = 0;
    float f = 0;
    int64_t t = 0;
    bool b = false;
    int size = 0;
    node.getName(text);
    node.getString(text);
    node.getStrings(strings);
    node.getInt(i);
    node.getFloat(f);
    node.getDateTime(t);
    node.getBool(b);
    node.getBase64(text);
    if (node.memberNames(names)) {
        for (const std::string& name : names) {
            // A listed name whose lookup gives null is skipped.
            if (const XmlNode* m = node.find(name))
                visit(*m, depth + 1);
        }
    }
    if (node.size(size)) {
        for (int k = 0; k < size; ++k)
            visit(*node.at(k), depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietTrace();
    // Built with an explicit length, so zero bytes inside the input stay part of the body.
    const std::string body(reinterpret_cast<const char*>(data), size);
    const auto root = parseXmlRpc(body);
    if (!root)
        return 0;
    visit(*root, 0);
    FuzzCall call;
    call.checkFault(root.get());
    for (const char* path : {"params.param.value", "fault.value.faultCode", "params.param.value.players", "methodName"}) {
        // Null where the tree lacks the path; the record readers get it as it is and have to cope.
        // Fresh records for each path keep one path's values out of the next.
        const XmlNode* value = root->find(path);
        MapRecord map;
        readMapRecord(value, map);
        MyGameRecord game;
        readMyGameRecord(value, game);
        TournamentRecord tournament;
        readTournamentRecord(value, tournament);
        PlayerStatsRecord stats;
        readPlayerStats(value, stats);
        std::vector<PrizeRecord> prizes;
        readPrizeList(value, prizes);
    }
    std::string written;
    root->write(written, 0);
    return 0;
}
