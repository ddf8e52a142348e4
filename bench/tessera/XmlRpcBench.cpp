// Writing and reading a large reply: a game state with three big blobs and a long list of games,
// close to the largest body a frame may carry. The parses run beside expat over the same body
// (".../ours" and ".../reference": scripts/bench prints their ratios).
#include "tessera/MyGameRecord.h"
#include "tessera/RpcFramer.h"
#include "tessera/XmlArray.h"
#include "tessera/XmlBase64.h"
#include "tessera/XmlBool.h"
#include "tessera/XmlDateTime.h"
#include "tessera/XmlInt.h"
#include "tessera/XmlRpcParser.h"
#include "tessera/XmlString.h"
#include "tessera/XmlStruct.h"
#include "tessera/XmlTag.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <memory>
#include <string>

using namespace vx;

namespace {

// Builds XML-RPC replies as node trees, writes them to text, and times writing, parsing and the
// full path from framed bytes to game records. The bodies are generated by fixed formulas, so our
// parser and expat get identical bytes even though each benchmark builds its own copy. Trees are
// put together from the inside out, since every node is moved into its parent and can no longer be
// reached through its old pointer.
std::unique_ptr<XmlNode> largeResponse()
{
    auto value = std::make_unique<XmlStruct>();
    std::string blob;
    // 131 and 251 share no factor, so the bytes run through all values from 0 to 250 before
    // repeating: 0, 131, 11 and so on. In base64 the 150,000 bytes become 200,000 characters,
    // three times over in the reply.
    for (int k = 0; k < 150000; ++k)
        blob += static_cast<char>((k * 131) % 251);
    value->set("gameState", std::make_unique<XmlBase64>(blob, false));
    value->set("playback", std::make_unique<XmlBase64>(blob, false));
    value->set("previousState", std::make_unique<XmlBase64>(blob, false));
    auto games = std::make_unique<XmlArray>();
    for (int k = 0; k < 300; ++k) {
        auto game = std::make_unique<XmlStruct>();
        game->set("gameId", std::make_unique<XmlInt>(k));
        // The ampersand must be escaped in the written XML, so writer and parser both meet an
        // entity in every record.
        game->set("gameName", std::make_unique<XmlString>("Game & friends #" + std::to_string(k)));
        game->set("turnNumber", std::make_unique<XmlInt>(k % 40));
        game->set("created", std::make_unique<XmlDateTime>(int64_t{1262682187} + k));
        game->set("isRanked", std::make_unique<XmlBool>(k % 2 == 0));
        game->set("state", std::make_unique<XmlString>("running"));
        games->add(std::move(game));
    }
    value->set("games", std::move(games));
    // This nesting is what the path "params.param.value.games" walks in the framing benchmark;
    // change one and the other must follow.
    auto param = std::make_unique<XmlTag>("param");
    param->addChild(std::move(value));
    auto params = std::make_unique<XmlTag>("params");
    params->addChild(std::move(param));
    auto root = std::make_unique<XmlTag>("methodResponse");
    root->addChild(std::move(params));
    return root;
}

std::string largeBody()
{
    std::string body = "<?xml version='1.0'?>\n";
    largeResponse()->write(body, 0);
    return body;
}

void BM_WriteLargeResponse(benchmark::State& state)
{
    const auto root = largeResponse();
    for (auto _ : state) {
        // A new string each time, so its growth is part of the measured cost.
        std::string body = "<?xml version='1.0'?>\n";
        root->write(body, 0);
        benchmark::DoNotOptimize(body.data());
        // Adds this body's size to the running total, as the length is known only after writing.
        state.SetBytesProcessed(state.bytes_processed() + static_cast<int64_t>(body.size()));
    }
}
BENCHMARK(BM_WriteLargeResponse)->Unit(benchmark::kMillisecond);

void BM_ParseLargeResponse(benchmark::State& state)
{
    const std::string body = largeBody();
    for (auto _ : state) {
        // The tree is also destroyed within the iteration, so freeing its nodes counts towards the
        // time.
        auto root = parseXmlRpc(body);
        benchmark::DoNotOptimize(root.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(body.size()));
}
BENCHMARK(BM_ParseLargeResponse)->Unit(benchmark::kMillisecond);

// A reply of the inventory's shape: hundreds of card codes with their counts, a few packs.
std::string inventoryBody()
{
    // Many tiny values, from 0 to 4, make this body nearly all markup, the opposite of the blobs
    // in the large reply.
    auto cards = std::make_unique<XmlStruct>();
    for (int k = 0; k < 600; ++k)
        cards->set("card" + std::to_string(k), std::make_unique<XmlInt>(k % 5));
    auto packs = std::make_unique<XmlStruct>();
    for (int k = 0; k < 20; ++k)
        packs->set("pack" + std::to_string(k), std::make_unique<XmlInt>(k));
    auto value = std::make_unique<XmlStruct>();
    value->set("cards", std::move(cards));
    value->set("packs", std::move(packs));
    value->set("points", std::make_unique<XmlInt>(1234));
    value->set("playerId", std::make_unique<XmlInt>(7));
    auto param = std::make_unique<XmlTag>("param");
    param->addChild(std::move(value));
    auto params = std::make_unique<XmlTag>("params");
    params->addChild(std::move(param));
    XmlTag root("methodResponse");
    root.addChild(std::move(params));
    std::string body = "<?xml version='1.0'?>\n";
    root.write(body, 0);
    return body;
}

// What expat does for us at the least: every element and every piece of text handed over.
struct ExpatCounts {
    size_t elements = 0;
    size_t textBytes = 0;
};

// Returns elements plus text bytes, or 0 if expat refuses the body. The two cannot be confused,
// since a well-formed document has at least its root element.
size_t parseWithExpat(const std::string& body)
{
    ExpatCounts counts;
    // An expat parser handles one document, so a new one is made for each call and its creation is
    // included in the time.
    XML_Parser parser = XML_ParserCreate(nullptr);
    // The handlers are plain function pointers and cannot capture, so the counts reach them
    // through this pointer.
    XML_SetUserData(parser, &counts);
    XML_SetElementHandler(
        parser, [](void* data, const XML_Char*, const XML_Char**) { ++static_cast<ExpatCounts*>(data)->elements; },
        [](void*, const XML_Char*) {});
    // Expat may hand over one run of text in several pieces, hence the adding up.
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char*, int length) {
        static_cast<ExpatCounts*>(data)->textBytes += static_cast<size_t>(length);
    });
    // XML_TRUE marks this as the final piece, so a body that stops short is an error. The length
    // parameter is an int, which limits the body to under 2 GB.
    const bool ok = XML_Parse(parser, body.data(), static_cast<int>(body.size()), XML_TRUE) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return ok ? counts.elements + counts.textBytes : 0;
}

// Runs either parser over a body built before the loop starts. Both report bytes of the same body,
// which makes their rates comparable. A target of 0 means no target counter, as for the reference
// runs.
void parseBody(benchmark::State& state, const std::string& body, bool expat, double target)
{
    for (auto _ : state) {
        if (expat) {
            if (parseWithExpat(body) == 0) {
                state.SkipWithError("expat refused the body");
                return;
            }
        } else {
            auto root = parseXmlRpc(body);
            benchmark::DoNotOptimize(root.get());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(body.size()));
    if (target > 0)
        state.counters["target"] = target;
}

void BM_ParseGameStateReply_ours(benchmark::State& state)
{
    parseBody(state, largeBody(), false, 1.2);
}
BENCHMARK(BM_ParseGameStateReply_ours)->Name("ParseGameStateReply/ours")->Unit(benchmark::kMillisecond);

void BM_ParseGameStateReply_reference(benchmark::State& state)
{
    parseBody(state, largeBody(), true, 0);
}
BENCHMARK(BM_ParseGameStateReply_reference)->Name("ParseGameStateReply/reference")->Unit(benchmark::kMillisecond);

void BM_ParseInventoryReply_ours(benchmark::State& state)
{
    parseBody(state, inventoryBody(), false, 2.0);
}
BENCHMARK(BM_ParseInventoryReply_ours)->Name("ParseInventoryReply/ours")->Unit(benchmark::kMicrosecond);

void BM_ParseInventoryReply_reference(benchmark::State& state)
{
    parseBody(state, inventoryBody(), true, 0);
}
BENCHMARK(BM_ParseInventoryReply_reference)->Name("ParseInventoryReply/reference")->Unit(benchmark::kMicrosecond);

// As the connection sees it: 4 KB reads through the framer, then parsing and reading the records.
void BM_FrameParseAndReadLargeResponse(benchmark::State& state)
{
    const std::string body = largeBody();
    // The length covers the body alone, without the header line or its line break.
    const std::string frame = "type: rpcresponse reqid: 1 length: " + std::to_string(body.size()) + "\r\n" + body;
    // One framer serves all iterations; each feeds it exactly one frame and takes one message out.
    RpcFramer framer;
    for (auto _ : state) {
        // The last piece is whatever remains: a frame of 10,000 bytes would go in as 4096, 4096
        // and 1808.
        for (size_t at = 0; at < frame.size(); at += 4096)
            framer.feed(frame.data() + at, std::min<size_t>(4096, frame.size() - at));
        FramedMessage message;
        // An incomplete message, a failed parse and a missing list all end up as a null games
        // pointer, so the single check below reports them all.
        auto root = framer.takeMessage(message) ? parseXmlRpc(message.body) : nullptr;
        const XmlNode* games = root ? root->find("params.param.value.games") : nullptr;
        int count = 0;
        if (!games || !games->size(count)) {
            state.SkipWithError("the response did not come through");
            break;
        }
        for (int k = 0; k < count; ++k) {
            MyGameRecord game;
            readMyGameRecord(games->at(k), game);
            benchmark::DoNotOptimize(game.gameId);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(frame.size()));
}
BENCHMARK(BM_FrameParseAndReadLargeResponse)->Unit(benchmark::kMillisecond);

} // namespace
