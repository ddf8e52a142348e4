/*
 * Measures one frame over a tree of plain windows, driven through the root alone. The tree is
 * built once, before the timed loop, and every iteration updates and renders the same windows, so
 * building it adds nothing to the result.
 */
#include "ui/ScreenRect.h"
#include "ui/Window.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace vx;

namespace {

// A root with 40 panels of 49 small windows each: 2,000 windows, no visuals.
std::shared_ptr<Window> makeTree()
{
    ScreenRect::instance()->setRect({0, 0, 1024, 768});
    auto root = std::make_shared<Window>();
    root->size = {1024, 768};
    root->layout({1024, 768}, {0, 0, 1024, 768});
    for (int p = 0; p < 40; ++p) {
        auto panel = std::make_shared<Window>();
        // Eight panels to a row and five rows: the last one starts at (896, 600) and ends at
        // (1024, 750), inside the root.
        panel->position = {(p % 8) * 128, (p / 8) * 150};
        panel->size = {128, 150};
        root->addChild(false, panel);
        for (int c = 0; c < 49; ++c) {
            auto child = std::make_shared<Window>();
            child->position = {(c % 7) * 18, (c / 7) * 21};
            child->size = {16, 20};
            panel->addChild(false, child);
        }
    }
    return root;
}

// One frame of the window tree: update, then draw.
void BM_WindowTreeFrame(benchmark::State& state)
{
    auto root = makeTree();
    std::vector<Matrix32> transforms;
    transforms.reserve(8);
    const RenderContext context;
    for (auto _ : state) {
        root->update(1.0f / 60.0f, {0, 0, 1024, 768});
        // Each frame starts from a single identity matrix; the reserved room lets this refill
        // happen without allocating.
        transforms.assign(1, Matrix32::identity());
        root->render(transforms, context, 1.0f);
        benchmark::DoNotOptimize(root->drawAlpha);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WindowTreeFrame)->Unit(benchmark::kMicrosecond);

} // namespace
