// A "TournamentsList" push of 1,000 entries shown on the tournaments page: the document parsed as
// the conductor parses a push, the entries read, the six cells of each row written and the rows set
// on the page's list (headless: twenty visible slots of six columns). CPU time per push, release
// build; target: under 5 ms.
#include "app/screens/Tournaments.h"
#include "support/ReplyDocuments.h"
#include "tessera/XmlRpcParser.h"
#include "tessera/rpcs/TournamentsListPush.h"
#include "ui/ScreenRect.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vx;

std::string pushOf(int count)
{
    using namespace test::wire;
    const char* types[] = {"ffa", "2v2Random", "1v1Sealed", "1v1Constructed"};
    std::vector<std::string> entries;
    for (int n = 0; n < count; ++n)
        entries.push_back(st({{"tournamentId", i(n + 1)}, {"state", s(n % 3 == 0 ? "running" : "registering")},
            {"type", s(types[n % 4])}, {"name", s("Tournament " + std::to_string(n))},
            {"start", dateTime("20210306T05:06:00")}, {"round", i(n % 4)}, {"sitngo", b(n % 5 == 0)},
            {"teamsPerGame", i(2)}, {"playersPerTeam", i(1)}, {"maxRounds", i(3)}, {"playersEntered", i(n % 9)},
            {"sitngoCount", i(8)}, {"pointCost", i(n * 10)}, {"packCost", i(n % 4)},
            {"prizeCode", s("T-LEVEL" + std::to_string(n % 6))},
            {"prizes", arr({st({{"packs", i(3)}}), st({{"points", i(200)}})})}}));
    return push("TournamentsList", arr(entries));
}

std::shared_ptr<Tournaments> makePage()
{
    ScreenRect::instance()->setRect({0, 0, 1024, 768});
    auto list = std::make_shared<ListView>();
    list->name = "tournaments";
    list->rowHeight = 20;
    list->rowCount = 20;
    for (const char* name : {"Name", "Level", "Cost", "Start", "State", "Players"}) {
        ColumnDef column;
        column.name = name;
        column.width = 150;
        list->columns.push_back(column);
    }
    list->font = std::make_shared<Font>();
    list->headerFont = list->font;
    list->onRestored();
    list->layout({1024, 768}, {0, 0, 1024, 768});
    auto page = std::make_shared<Tournaments>();
    page->list = list;
    page->addChild(false, list);
    return page;
}

void BM_TournamentsListPush(benchmark::State& state)
{
    const auto page = makePage();
    const std::string document = pushOf(static_cast<int>(state.range(0)));
    TournamentsListPush push(page);
    for (auto _ : state) {
        const auto tree = XmlRpcParser(document).parseDocument();
        if (!tree || !push.parse(*tree)) {
            state.SkipWithError("the push was not read");
            return;
        }
    }
    if (page->list->getRows().size() != static_cast<size_t>(state.range(0)))
        state.SkipWithError("not every entry is shown");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TournamentsListPush)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
