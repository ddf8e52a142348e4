// Decoding of a one-second Ogg Vorbis sound, with and without a long comment header: opening the
// stream must not cost more with the header's length than reading it once.
#include "audio/OggDecoder.h"
#include "audio/TestSounds.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

void BM_OggDecodeWithComment(benchmark::State& state)
{
    const auto file = vx::test::makeOgg(1, 22050, 22050,
        [](int, int64_t frame) {
            return 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 440.0 * static_cast<double>(frame) / 22050));
        },
        static_cast<size_t>(state.range(0)));
    vx::OggDecoder decoder;
    for (auto _ : state) {
        auto space = decoder.prepareFile(file.size());
        std::copy(file.begin(), file.end(), space.begin());
        if (!decoder.decode())
            state.SkipWithError("the sound did not decode");
        benchmark::DoNotOptimize(decoder.pcm().data());
    }
    state.counters["fileBytes"] = static_cast<double>(file.size());
}
// Target: under 20 ms with a 100 KB comment.
BENCHMARK(BM_OggDecodeWithComment)->Arg(0)->Arg(100 * 1024)->Unit(benchmark::kMillisecond);

} // namespace
