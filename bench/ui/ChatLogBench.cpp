// The chat log: drawing a 200-pixel log after 100,000 lines were added against one that holds just
// the lines that fill the same 200 pixels (target: at most 1.2 times as long, ratio >= 0.83), and
// adding a line (target: under 1 microsecond). Headless, the device counting its calls; lines of
// ordinary chat length.
#include "brask/io/ArchiveManager.h"
#include "graphics/GraphicsTestDevice.h"
#include "ui/ChatLog.h"
#include "ui/FontManager.h"
#include "ui/ScreenRect.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vx;

std::string chatLine(int n)
{
    return "Player" + std::to_string(n % 97) + ": hold the bridge until the guns arrive, line " + std::to_string(n);
}

constexpr int logHeight = 200;
// The rows a full log of that height shows: the topmost stands partly above it.
constexpr int visibleRows = logHeight / ChatLog::rowHeight + 1;

// Draws a 200-pixel log holding `added` lines, frame after frame.
void drawLog(benchmark::State& state, int added)
{
    ArchiveManager::instance()->setDataRoot(std::string(VX_SOURCE_DIR) + "/data");
    test::GraphicsTestDevice device;
    if (!device.start()) {
        state.SkipWithError("no device");
        return;
    }
    device.device().state().countOnly = true;
    FontManager::instance()->releaseAll();
    ScreenRect::instance()->setRect({0, 0, 1024, 768});
    auto parent = std::make_shared<Window>();
    parent->size = {1024, 768};
    auto log = std::make_shared<ChatLog>();
    log->position = {10, 10};
    log->size = {400, logHeight};
    log->font = std::make_shared<Font>();
    log->font->fontSize = 12;
    parent->addChild(false, log);
    parent->layout({1024, 768}, {0, 0, 1024, 768});
    for (int i = 0; i < added; ++i)
        log->addLine(255, 255, 255, chatLine(i));
    std::vector<Matrix32> transforms;
    for (auto _ : state) {
        parent->render(transforms, RenderContext{}, 1.0f);
        transforms.clear();
    }
    state.counters["lines kept"] = static_cast<double>(log->lines.size());
    state.counters["texts drawn"] = benchmark::Counter(
        static_cast<double>(device.device().state().callCount), benchmark::Counter::kAvgIterations);
    log.reset();
    parent.reset();
    FontManager::instance()->releaseAll();
}

void BM_ChatLogDraw100000_ours(benchmark::State& state)
{
    drawLog(state, 100000);
    state.counters["target"] = 1.0 / 1.2;
}
BENCHMARK(BM_ChatLogDraw100000_ours)->Name("ChatLogDraw/ours")->Unit(benchmark::kMicrosecond);

// As many lines as the log shows: the same rows drawn, so the pair differs only in the lines kept
// beyond them, which must cost nothing.
void BM_ChatLogDrawFull_reference(benchmark::State& state)
{
    drawLog(state, visibleRows);
}
BENCHMARK(BM_ChatLogDrawFull_reference)->Name("ChatLogDraw/reference")->Unit(benchmark::kMicrosecond);

// Adding to a full log: the oldest line goes as the newest comes.
void BM_ChatLogAddLine(benchmark::State& state)
{
    ChatLog log;
    std::vector<std::string> texts;
    for (int i = 0; i < 1024; ++i)
        texts.push_back(chatLine(i));
    for (size_t i = 0; i < ChatLog::maxLines; ++i)
        log.addLine(255, 255, 255, texts[i % texts.size()]);
    size_t n = 0;
    for (auto _ : state) {
        log.addLine(0, 255, 0, texts[n++ & 1023]);
        benchmark::DoNotOptimize(log.lines.front().text.data());
    }
    state.counters["target ns"] = 1000;
}
BENCHMARK(BM_ChatLogAddLine)->Unit(benchmark::kNanosecond);

} // namespace
