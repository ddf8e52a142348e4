// Measuring a paragraph as a text control does when it fits itself to its content. Target: at
// least 20,000 measures a second.
#include "platform/graphics/FontLibrary.h"
#include "platform/graphics/TextFlags.h"
#include "platform/graphics/TextLayout.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace vx::platform;

// Times the layout of one fixed paragraph, word-wrapped and measured, with a single font. The font
// library takes fallbackFile as its loader, which reads the font from the source tree, and it is
// set before the font is requested. Font and text are prepared once; each timed pass makes a new
// layout.
std::vector<uint8_t> fallbackFile()
{
    // A file that cannot be opened gives an empty vector, not an exception.
    std::ifstream in(std::string(VX_SOURCE_DIR) + "/data/fonts/" + FontLibrary::fallbackFile, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void measureParagraph(benchmark::State& state)
{
    FontLibrary library;
    library.setFallbackLoader(fallbackFile);
    auto font = library.font({"Arial", 16, false, true});
    if (!font) {
        state.SkipWithError("no font");
        return;
    }
    // 200 characters of ordinary prose.
    const std::string paragraph =
        "Scouts reported enemy armour moving along the ridge at dawn. The colonel ordered the guns "
        "to the old chapel and sent the riflemen across the mill bridge before the river rose again. Rain fell at noon.";
    const Rect area{0, 0, 2048, 2048};
    for (auto _ : state) {
        const auto measured = TextLayout::make(*font, paragraph, area, TextFlags::WordBreak | TextFlags::CalcRect);
        benchmark::DoNotOptimize(measured.bounds());
    }
    state.counters["chars"] = static_cast<double>(paragraph.size());
    // One item is one whole paragraph, so the target of 20,000 a second leaves 50 microseconds for
    // each.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(measureParagraph);

} // namespace
