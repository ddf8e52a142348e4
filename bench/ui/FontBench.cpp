// Font::measureText of a paragraph, as a text control measures itself when it fits its content:
// the device font is shared and settled, so this is the layout on cached glyph metrics. Target:
// at least 20,000 measures a second.
#include "brask/io/ArchiveManager.h"
#include "graphics/GraphicsTestDevice.h"
#include "ui/Font.h"
#include "ui/FontManager.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace vx;

void BM_FontMeasureParagraph(benchmark::State& state)
{
    ArchiveManager::instance()->setDataRoot(std::string(VX_SOURCE_DIR) + "/data");
    test::GraphicsTestDevice device;
    if (!device.start()) {
        state.SkipWithError("no device");
        return;
    }
    FontManager::instance()->releaseAll();
    Font font;
    font.fontSize = 16;
    // 200 characters of ordinary prose.
    const std::string paragraph =
        "Scouts reported enemy armour moving along the ridge at dawn. The colonel ordered the guns "
        "to the old chapel and sent the riflemen across the mill bridge before the river rose again. Rain fell at noon.";
    if (font.measureText(paragraph).x == 0) {
        state.SkipWithError("no font");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(font.measureText(paragraph));
    state.SetItemsProcessed(state.iterations());
    FontManager::instance()->releaseAll();
}
BENCHMARK(BM_FontMeasureParagraph);

} // namespace
