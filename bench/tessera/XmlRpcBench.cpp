// Writing and reading a large reply: a game state with three big blobs and a long list of games,
// close to the largest body a frame may carry.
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

#include <memory>
#include <string>

using namespace vx;

namespace {

std::unique_ptr<XmlNode> largeResponse()
{
    auto value = std::make_unique<XmlStruct>();
    std::string blob;
    for (int k = 0; k < 150000; ++k)
        blob += static_cast<char>((k * 131) % 251);
    value->set("gameState", std::make_unique<XmlBase64>(blob, false));
    value->set("playback", std::make_unique<XmlBase64>(blob, false));
    value->set("previousState", std::make_unique<XmlBase64>(blob, false));
    auto games = std::make_unique<XmlArray>();
    for (int k = 0; k < 300; ++k) {
        auto game = std::make_unique<XmlStruct>();
        game->set("gameId", std::make_unique<XmlInt>(k));
        game->set("gameName", std::make_unique<XmlString>("Game & friends #" + std::to_string(k)));
        game->set("turnNumber", std::make_unique<XmlInt>(k % 40));
        game->set("created", std::make_unique<XmlDateTime>(int64_t{1262682187} + k));
        game->set("isRanked", std::make_unique<XmlBool>(k % 2 == 0));
        game->set("state", std::make_unique<XmlString>("running"));
        games->add(std::move(game));
    }
    value->set("games", std::move(games));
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
        std::string body = "<?xml version='1.0'?>\n";
        root->write(body, 0);
        benchmark::DoNotOptimize(body.data());
        state.SetBytesProcessed(state.bytes_processed() + static_cast<int64_t>(body.size()));
    }
}
BENCHMARK(BM_WriteLargeResponse)->Unit(benchmark::kMillisecond);

void BM_ParseLargeResponse(benchmark::State& state)
{
    const std::string body = largeBody();
    for (auto _ : state) {
        auto root = parseXmlRpc(body);
        benchmark::DoNotOptimize(root.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(body.size()));
}
BENCHMARK(BM_ParseLargeResponse)->Unit(benchmark::kMillisecond);

// As the connection sees it: 4 KB reads through the framer, then parsing and reading the records.
void BM_FrameParseAndReadLargeResponse(benchmark::State& state)
{
    const std::string body = largeBody();
    const std::string frame = "type: rpcresponse reqid: 1 length: " + std::to_string(body.size()) + "\r\n" + body;
    RpcFramer framer;
    for (auto _ : state) {
        for (size_t at = 0; at < frame.size(); at += 4096)
            framer.feed(frame.data() + at, std::min<size_t>(4096, frame.size() - at));
        FramedMessage message;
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
