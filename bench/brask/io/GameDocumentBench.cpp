// The text object format on real game states: the states of a whole offline game on the
// two-against-two map, each benchmark beside a reference over the same bytes in the same run.
// scripts/bench prints "reference time / our time" for every ".../ours" and ".../reference" pair
// and the target the "target" counter names.
#include "offline/OfflineData.h"
#include "offline/OfflineGame.h"

#include "brask/io/ArchiveManager.h"
#include "brask/io/AsciiReader.h"
#include "brask/io/Compression.h"
#include "brask/io/DocumentText.h"
#include "brask/io/PersistableFactory.h"
#include "brask/io/StringInput.h"
#include "world/HexMap.h"
#include "world/HexState.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Times reading, restoring, unpacking and writing state documents that one offline game produces.
// documents() plays that game once, on first use, and each benchmark calls ready() before its
// loop, so a failed load or game skips the case instead of timing empty input. The reference cases
// do a bare minimum of work over the same states: a memchr line count, a zlib inflate with that
// count, or a memcpy. Each case ends in finish(), where only the "ours" half of a pair passes a
// target above zero.
constexpr size_t tokenDocumentSize = 20u << 20;

// A failed load, start or play leaves states and large empty, with the reason expected in error.
// ready() tests both error and states, so it also refuses a failure that gave no text.
struct Documents {
    std::vector<std::string> states; // every turn's state, plain text
    std::string large;               // one document of at least 20 MB made of the states' bodies
    std::string error;
};

const Documents& documents()
{
    // A function-local static is built by the first call and kept until the program ends. The game
    // is therefore played inside the first ready(), ahead of the timing loop, and references to
    // these strings stay valid for every later benchmark.
    static const Documents docs = [] {
        Documents d;
        if (!vx::OfflineData::load(std::string(VX_SOURCE_DIR) + "/data", d.error))
            return d;
        vx::OfflineGame::Settings settings;
        settings.map = "crossroads";
        settings.seed = 7;
        settings.turnLimit = 30;
        vx::OfflineGame game;
        if (!game.start(settings, d.error) || !game.play(d.error))
            return d;
        for (const vx::OfflineTurn& turn : game.turns())
            d.states.push_back(turn.stateText);
        // One header line opens the joined document. Each state is then appended from offset 3,
        // past its own three header characters, so no second header lands in the middle of the
        // text.
        d.large = "A0\n";
        // The size is tested only between whole rounds of states, so the text can pass the minimum
        // by almost a round. With 6 MiB of bodies it grows to 6, 12, 18 and then 24 MiB before the
        // loop stops.
        while (d.large.size() < tokenDocumentSize) {
            for (const std::string& state : d.states)
                d.large.append(state, 3, std::string::npos);
        }
        return d;
    }();
    return docs;
}

bool ready(benchmark::State& bench)
{
    if (!documents().error.empty() || documents().states.empty()) {
        bench.SkipWithError(documents().error.empty() ? "no states" : documents().error.c_str());
        return false;
    }
    return true;
}

size_t totalSize(const std::vector<std::string>& texts)
{
    size_t size = 0;
    for (const std::string& text : texts)
        size += text.size();
    return size;
}

// Counts newline characters, so a last line without one is not counted: "a\nb" gives 1. After each
// hit the search moves one past the newline; at the end of the text the remaining length is 0 and
// memchr returns null, which ends the loop.
size_t countLines(const std::string& text)
{
    size_t lines = 0;
    const char* at = text.data();
    const char* const end = at + text.size();
    while ((at = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at)))) != nullptr) {
        ++lines;
        ++at;
    }
    return lines;
}

// Pulls tokens until nextToken() returns false, without keeping their values. It takes plain and
// compressed documents alike, since readerForStream() makes the reader; if that reader is not an
// AsciiReader, the count is 0.
size_t countTokens(std::shared_ptr<vx::InputStream> document)
{
    auto reader = vx::ArchiveManager::readerForStream(std::move(document));
    auto* ascii = dynamic_cast<vx::AsciiReader*>(reader.get());
    size_t tokens = 0;
    while (ascii && ascii->nextToken())
        ++tokens;
    return tokens;
}

// bytesPerIteration is the size of one pass over the input and is scaled here by the iterations. A
// target of 0 adds no counter, which is how the reference cases call it.
void finish(benchmark::State& bench, size_t bytesPerIteration, double target)
{
    bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations() * bytesPerIteration));
    if (target > 0)
        bench.counters["target"] = target;
}

void BM_ReaderTokens_ours(benchmark::State& bench)
{
    if (!ready(bench))
        return;
    const std::string& text = documents().large;
    for (auto _ : bench) {
        // The reader is measured, not the copy of the document into its stream.
        bench.PauseTiming();
        auto stream = std::make_shared<vx::StringInput>(text);
        bench.ResumeTiming();
        benchmark::DoNotOptimize(countTokens(std::move(stream)));
    }
    finish(bench, text.size(), 0.25);
}
BENCHMARK(BM_ReaderTokens_ours)->Name("ReaderTokens/ours")->Unit(benchmark::kMillisecond);

void BM_ReaderTokens_reference(benchmark::State& bench)
{
    if (!ready(bench))
        return;
    const std::string& text = documents().large;
    for (auto _ : bench)
        benchmark::DoNotOptimize(countLines(text));
    finish(bench, text.size(), 0);
}
BENCHMARK(BM_ReaderTokens_reference)->Name("ReaderTokens/reference")->Unit(benchmark::kMillisecond);

void BM_RestoreStates_ours(benchmark::State& bench)
{
    if (!ready(bench))
        return;
    for (auto _ : bench) {
        for (const std::string& text : documents().states) {
            // A new state for each text, so no restore meets values left by the one before. Its
            // construction and destruction are part of the measured time.
            vx::HexState state;
            if (!vx::DocumentText::read(text, state)) {
                bench.SkipWithError("a state did not restore");
                return;
            }
            benchmark::DoNotOptimize(state.units.size());
        }
    }
    // The target of 0.10 is reached when restoring takes ten times as long as counting the lines
    // of the same texts.
    finish(bench, totalSize(documents().states), 0.10);
}
BENCHMARK(BM_RestoreStates_ours)->Name("RestoreHexState/ours")->Unit(benchmark::kMillisecond);

void BM_RestoreStates_reference(benchmark::State& bench)
{
    if (!ready(bench))
        return;
    for (auto _ : bench) {
        for (const std::string& text : documents().states)
            benchmark::DoNotOptimize(countLines(text));
    }
    finish(bench, totalSize(documents().states), 0);
}
BENCHMARK(BM_RestoreStates_reference)->Name("RestoreHexState/reference")->Unit(benchmark::kMillisecond);

// Packs one document per state, in the order of documents().states. The reference case relies on
// that order when it pairs packed[i] with the output buffer i.
std::vector<std::string> compressedStates()
{
    std::vector<std::string> packed;
    for (const std::string& text : documents().states)
        packed.push_back(vx::Compression::compressString(text));
    return packed;
}

// A "C0" document read to its last token.
void BM_CompressedRead_ours(benchmark::State& bench)
{
    if (!ready(bench))
        return;
    const std::vector<std::string> packed = compressedStates();
    for (auto _ : bench) {
        // The stream is made inside the timed loop here, unlike in the token benchmark, so setting
        // it up counts towards the result along with unpacking and tokenising.
        for (const std::string& document : packed)
            benchmark::DoNotOptimize(countTokens(std::make_shared<vx::StringInput>(document)));
    }
    // The bytes are those of the plain texts, not the packed ones, so the rate can be set beside
    // the uncompressed cases.
    finish(bench, totalSize(documents().states), 0.15);
}
BENCHMARK(BM_CompressedRead_ours)->Name("CompressedRead/ours")->Unit(benchmark::kMillisecond);

// zlib's one-call inflate into a buffer of the right size, then the line count of the reference
// tokeniser.
void BM_CompressedRead_reference(benchmark::State& bench)
{
    if (!ready(bench))
        return;
    const std::vector<std::string> packed = compressedStates();
    // One buffer per state, already as long as the plain text, so the timed loop neither allocates
    // nor grows anything.
    std::vector<std::string> out;
    for (const std::string& text : documents().states)
        out.emplace_back(text.size(), '\0');
    for (auto _ : bench) {
        for (size_t i = 0; i < packed.size(); ++i) {
            // uncompress() reads the buffer's capacity from size and writes the unpacked length
            // back to it, so it has to be set again before each call.
            uLongf size = static_cast<uLongf>(out[i].size());
            // The two characters of the "C0" mark come before the zlib data, so both the pointer
            // and the length skip them.
            if (uncompress(reinterpret_cast<Bytef*>(out[i].data()), &size,
                    reinterpret_cast<const Bytef*>(packed[i].data() + 2), static_cast<uLong>(packed[i].size() - 2)) != Z_OK) {
                bench.SkipWithError("uncompress failed");
                return;
            }
            benchmark::DoNotOptimize(countLines(out[i]));
        }
    }
    finish(bench, totalSize(documents().states), 0);
}
BENCHMARK(BM_CompressedRead_reference)->Name("CompressedRead/reference")->Unit(benchmark::kMillisecond);

// The states restored, repeated until their texts make at least 20 MB, as the reader's document.
std::vector<std::shared_ptr<vx::HexState>> statesToWrite()
{
    std::vector<std::shared_ptr<vx::HexState>> restored;
    for (const std::string& text : documents().states) {
        auto state = std::make_shared<vx::HexState>();
        if (vx::DocumentText::read(text, *state))
            restored.push_back(std::move(state));
    }
    std::vector<std::shared_ptr<vx::HexState>> states;
    // The empty test comes first and keeps the modulo from dividing by zero. The index wraps
    // round: with 30 restored states, k = 30 picks state 0 again. Repeats add only another pointer
    // to the same object, so the list grows without more states in memory.
    for (size_t size = 0, k = 0; !restored.empty() && size < tokenDocumentSize; ++k) {
        states.push_back(restored[k % restored.size()]);
        // The length of the source text stands in for what the state will write, so nothing has to
        // be written just to measure it.
        size += documents().states[k % restored.size()].size();
    }
    return states;
}

void BM_WriteStates_ours(benchmark::State& bench)
{
    if (!ready(bench))
        return;
    const auto states = statesToWrite();
    size_t bytes = 0;
    for (auto _ : bench) {
        bytes = 0;
        for (const auto& state : states) {
            // Each state is written to a string of its own, so allocating the output is in the
            // time. The reference copies into memory it already has.
            const std::string text = vx::DocumentText::write(*state);
            bytes += text.size();
            benchmark::DoNotOptimize(text.data());
        }
    }
    // bytes holds the last pass's total. The target of 0.05 is reached when writing takes twenty
    // times as long as the memcpy.
    finish(bench, bytes, 0.05);
}
BENCHMARK(BM_WriteStates_ours)->Name("WriteHexState/ours")->Unit(benchmark::kMillisecond);

// memcpy of the same output into a buffer made beforehand.
void BM_WriteStates_reference(benchmark::State& bench)
{
    if (!ready(bench))
        return;
    std::vector<std::string> texts;
    for (const auto& state : statesToWrite())
        texts.push_back(vx::DocumentText::write(*state));
    // Sized to the exact sum of the texts, which are laid end to end: lengths 5 and 7 go to
    // offsets 0 and 5 and fill all 12 bytes.
    std::string buffer(totalSize(texts), '\0');
    for (auto _ : bench) {
        size_t at = 0;
        for (const std::string& text : texts) {
            std::memcpy(buffer.data() + at, text.data(), text.size());
            at += text.size();
        }
        benchmark::DoNotOptimize(buffer.data());
        // Makes the compiler assume that memory is read here, so that it cannot drop the copies as
        // unused stores.
        benchmark::ClobberMemory();
    }
    finish(bench, totalSize(texts), 0);
}
BENCHMARK(BM_WriteStates_reference)->Name("WriteHexState/reference")->Unit(benchmark::kMillisecond);

} // namespace
