// Writing and reading a game-state-like document: many unit objects with plain values, vectors,
// strings and arrays, as the server sends them. Reported as bytes of text per second, one core.
#include "brask/io/ArchiveManager.h"
#include "brask/io/AsciiWriter.h"
#include "brask/io/Compression.h"
#include "brask/io/StringInput.h"
#include "brask/io/StringOutput.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace vx;

namespace {

// Drives the text writer and reader by hand, call by call, with no bound classes between.
// writeState() and readState() are two halves of one layout: keys, their order and value types
// must agree, so a change in one needs the same change in the other. stateText() supplies the
// input of both read cases, and readState() takes the plain or the packed form through the same
// call. All three rates count plain text bytes.
constexpr int unitCount = 5000;

void writeState(AsciiWriter& w)
{
    w.writeObjectLabel("HexState");
    w.beginScope();
    w.writeKey("turn");
    w.writeInt(12, true);
    w.writeKey("units");
    w.beginArray();
    for (int i = 0; i < unitCount; ++i) {
        w.beginArrayItem();
        // Units carry a defined label, the outer object a plain object label. readState() reads
        // both with readLabel(), which reports the kind through its defined argument.
        w.writeDefinedLabel("units/infantry", false);
        w.beginScope();
        w.writeKey("id");
        w.writeInt(i, true);
        w.writeKey("owner");
        w.writeUnsigned(0x7FFFFFD0u + static_cast<uint32_t>(i % 8), true);
        w.writeKey("health");
        // Runs from 0 to 74.25 in steps of 0.75 and then starts again: unit 103 gets 2.25. The
        // texts therefore mix whole and fractional numbers.
        w.writeFloat(0.75f * static_cast<float>(i % 100), true);
        w.writeKey("position");
        w.writeVec2i({i % 40, i / 40}, true);
        w.writeKey("orientation");
        w.writeVec3({0.5f, 1.0f, -0.25f}, true);
        w.writeKey("name");
        // The quotation marks inside the name make the writer and the reader handle quotes within
        // a string, not just plain characters.
        w.writeString("Unit \"number\" " + std::to_string(i), true);
        w.writeKey("moved");
        w.writeBool(i % 2 == 0, true);
        w.endScope();
        w.endArrayItem();
    }
    w.endArray();
    w.endScope();
}

std::string stateText()
{
    auto out = std::make_shared<StringOutput>();
    AsciiWriter w(out);
    writeState(w);
    return out->take();
}

// Reads every token the way a restore does, keeping the values.
size_t readState(const std::string& text)
{
    auto reader = ArchiveManager::readerForStream(std::make_shared<StringInput>(text));
    std::string key, name;
    bool end = false, defined = false, empty = false;
    size_t values = 0;
    reader->readLabel(name, defined, end);
    reader->readScopeStart(empty);
    int32_t turn = 0;
    reader->expectKey("turn");
    reader->readInt(turn, end, true);
    reader->expectKey("units");
    reader->readArrayStart(end);
    for (;;) {
        // The loop ends when no label can be read or when end reports that the array is over, so
        // the number of units need not be known here.
        if (!reader->readLabel(name, defined, end) || end)
            break;
        reader->readScopeStart(empty);
        int32_t i = 0;
        uint32_t u = 0;
        float f = 0;
        Vector2i v2i;
        Vector3 v3;
        std::string s;
        bool b = false;
        // In each of these lines the value is read only if its key was the expected one; otherwise
        // the variable keeps the default it was given above.
        reader->expectKey("id") && reader->readInt(i, end, true);
        reader->expectKey("owner") && reader->readUnsigned(u, end, true);
        reader->expectKey("health") && reader->readFloat(f, end, true);
        reader->expectKey("position") && reader->readVec2i(v2i, end, true);
        reader->expectKey("orientation") && reader->readVec3(v3, end, true);
        reader->expectKey("name") && reader->readString(s, end, true);
        reader->expectKey("moved") && reader->readBool(b, end, true);
        // After the seven known fields, one more key read meets the end of the unit's scope, so
        // that the next readLabel() starts at the following array item.
        reader->readKey(key, end);
        // Seven fields per unit, so 5,000 units give 35,000. The turn is not counted.
        values += 7;
    }
    return values;
}

void BM_WriteGameState(benchmark::State& state)
{
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = stateText();
        bytes += text.size();
        benchmark::DoNotOptimize(text.data());
    }
    // bytes has been summed over all passes, so it is not multiplied by the iterations as in the
    // read cases.
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_WriteGameState)->Unit(benchmark::kMillisecond);

void BM_ReadGameState(benchmark::State& state)
{
    const std::string text = stateText();
    for (auto _ : state)
        benchmark::DoNotOptimize(readState(text));
    state.SetBytesProcessed(static_cast<int64_t>(text.size() * state.iterations()));
}
BENCHMARK(BM_ReadGameState)->Unit(benchmark::kMillisecond);

void BM_ReadCompressedGameState(benchmark::State& state)
{
    const std::string text = stateText();
    // Packed once before the loop, so only unpacking and reading are timed.
    const std::string packed = Compression::compressString(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(readState(packed));
    // Uses the plain length, not the packed one, so the difference from BM_ReadGameState shows
    // what the compressed form costs.
    state.SetBytesProcessed(static_cast<int64_t>(text.size() * state.iterations()));
}
BENCHMARK(BM_ReadCompressedGameState)->Unit(benchmark::kMillisecond);

} // namespace
