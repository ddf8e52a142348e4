// The list view's row changes as server replies drive them: a sorted list growing row by row (the
// player finder, the chat members; target at least 4,000 adds per second up to 2,000 rows) and a
// whole list replaced at once (the tournament lists; target at least 100 replacements of 10,000
// rows per second). Headless: ten visible slots of three columns and a scroll bar.
#include "ui/ListView.h"
#include "ui/ScreenRect.h"
#include "ui/VScrollSlider.h"
#include "ui/VScrollTrack.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace vx;

namespace {

std::shared_ptr<ListView> makeList()
{
    ScreenRect::instance()->setRect({0, 0, 1024, 768});
    auto bar = std::make_shared<VScrollBar>();
    bar->size = {16, 100};
    auto track = std::make_shared<VScrollTrack>();
    track->name = "track";
    track->size = {16, 60};
    auto slider = std::make_shared<VScrollSlider>();
    slider->name = "slider";
    slider->size = {16, 12};
    track->addChild(false, slider);
    track->onRestored();
    bar->addChild(false, track);
    bar->onRestored();

    auto list = std::make_shared<ListView>();
    list->rowHeight = 20;
    list->rowCount = 10;
    for (const char* name : {"Player", "Rating", "Games"}) {
        ColumnDef column;
        column.name = name;
        column.width = 100;
        list->columns.push_back(column);
    }
    list->font = std::make_shared<Font>();
    list->headerFont = list->font;
    list->scrollbar = bar;
    list->onRestored();
    list->layout({1024, 768}, {0, 0, 1024, 768});
    return list;
}

// A player's row: a name that lands anywhere in the order, a rating and a game count.
ListRow playerRow(uint32_t n)
{
    const uint32_t mixed = n * 2654435761u;
    std::string name = "Player";
    for (int i = 0; i < 6; ++i)
        name += static_cast<char>((i % 2 ? 'a' : 'A') + ((mixed >> (i * 5)) % 26));
    return {static_cast<int>(n), {{name, 0}, {std::to_string(1000 + mixed % 1500), 1}, {std::to_string(n % 300), 0}}};
}

void BM_SortedAddRowTo2000(benchmark::State& state)
{
    constexpr uint32_t rows = 2000;
    std::vector<ListRow> incoming;
    for (uint32_t i = 0; i < rows; ++i)
        incoming.push_back(playerRow(i));
    for (auto _ : state) {
        state.PauseTiming();
        auto list = makeList();
        list->sort = true;
        state.ResumeTiming();
        for (const ListRow& row : incoming)
            list->addRow(row);
        benchmark::DoNotOptimize(list->getRows().data());
    }
    state.counters["adds/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * rows), benchmark::Counter::kIsRate);
    state.counters["target adds/s"] = 4000;
}
BENCHMARK(BM_SortedAddRowTo2000)->Unit(benchmark::kMillisecond);

void BM_SetRows10000(benchmark::State& state)
{
    std::vector<ListRow> incoming;
    for (uint32_t i = 0; i < 10000; ++i)
        incoming.push_back(playerRow(i));
    auto list = makeList();
    for (auto _ : state) {
        list->setRows(incoming);
        benchmark::DoNotOptimize(list->getRows().data());
    }
    state.counters["sets/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["target sets/s"] = 100;
}
BENCHMARK(BM_SetRows10000)->Unit(benchmark::kMillisecond);

} // namespace
