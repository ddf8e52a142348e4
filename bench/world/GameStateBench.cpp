/*
 * Times the writing and restoring of a whole game state as text, each both plain and compressed.
 * One builder makes the game and returns its document; the restore benchmarks read that text again
 * and again, while the write benchmarks read it once into a state and then write that state
 * repeatedly. The units come from a table-driven factory, which has to be registered before any of
 * them is restored by name.
 */
#include "world/DefinedUnitFactory.h"
#include "world/HexState.h"
#include "world/ProtectUnitObjective.h"

#include "brask/io/ArchiveManager.h"
#include "brask/io/AsciiWriter.h"
#include "brask/io/Compression.h"
#include "brask/io/PersistableFactory.h"
#include "brask/io/StringInput.h"
#include "brask/io/StringOutput.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Two tables, each under its own header line and parted by a blank line. The weapon column of a
// unit row names a row of the second table, so a renamed weapon must change in both.
const std::string tables =
    "unit class type hp cost weapon vision climb open crater road highway barrier water display hero target\n"
    "tank Unit ground 100 150 cannon 3 1 3 1 2/3 4 - - tank false normal\n"
    "infantry Unit infantry 40 50 rifle 2 2 2 1 2 2 1 - infantry false normal\n"
    "heli Unit air 60 200 rockets 4 9 5 5 5 5 5 5 heli false normal\n"
    "\n"
    "weapon type range shots indirect ground air infantry building crit critpercent\n"
    "cannon projectile 2-5 3 false 10-20 - 8-12 15-25 10 150\n"
    "rifle machinegun 1-2 4 false 2-4 - 5-9 1-2 5 150\n"
    "rockets projectile 1-3 2 false 12-18 4-8 6-10 10-14 10 150\n";

// The factory knows the unit table for as long as the benchmarks run.
void installTable()
{
    // A static local is initialised once, so later calls do nothing and the factory is not added a
    // second time, however many benchmarks build a document.
    static const bool installed = [] {
        auto factory = std::make_shared<vx::DefinedUnitFactory>();
        factory->loadTables(std::make_shared<vx::StringInput>(tables));
        vx::PersistableFactory::instance()->addDefinedFactory(factory);
        return true;
    }();
    (void)installed;
}

// A four-player game late in its course: 200 table units with positions, paths and damage, a few
// cards and kills per player, an objective and control points.
std::string gameDocument()
{
    installTable();
    vx::HexState state;
    state.name = "benchmark";
    state.mapId = 12;
    // One past the highest unit id given out below, 200.
    state.nextId = 201;
    state.random = 987654321u;
    for (uint32_t p = 0; p < 4; ++p) {
        vx::Player player;
        player.id = 1000 + p;
        player.team = static_cast<int32_t>(p % 2);
        player.color = static_cast<vx::PlayerColor>(p + 1);
        player.gold = 300;
        for (uint8_t slot = 0; slot < 5; ++slot)
            player.addCard("card" + std::to_string(slot), slot);
        player.recordKill("tank");
        player.recordKill("infantry");
        state.players.push_back(player);
    }
    const char* const kinds[] = {"units/tank", "units/infantry", "units/heli"};
    // The id decides everything about a unit. Id 45 is a tank (45 % 3 = 0) of player 1001 at (5,
    // 2), with a path over (6, 2) and (7, 3) and 3 points of damage, 97 of 100 left. Damage is at
    // most 6, so even infantry with 40 points stays alive.
    for (int32_t id = 1; id <= 200; ++id) {
        std::shared_ptr<vx::Unit> unit;
        vx::PersistableFactory::instance()->restore(kinds[id % 3], unit);
        unit->id = id;
        unit->playerId = 1000 + static_cast<uint32_t>(id % 4);
        unit->position = {id % 20, id / 20};
        unit->path = {{id % 20 + 1, id / 20}, {id % 20 + 2, id / 20 + 1}};
        unit->remainingHp = unit->hitpoints - id % 7;
        state.units.push_back(unit);
    }
    auto objective = std::make_shared<vx::ProtectUnitObjective>();
    // Unit 5 is among those created above, so the objective refers to a unit that is in the
    // document.
    objective->unitId = 5;
    objective->active = true;
    state.objectives.add(objective);
    state.controlPointIds = {7, 8, 9};

    auto out = std::make_shared<vx::StringOutput>();
    vx::AsciiWriter writer(out);
    state.write(writer);
    return out->take();
}

// Restores into the same state object each time, so the check for exactly 200 units also catches
// units piling up from one pass to the next. Opening the reader and copying the text into its
// input are part of the measured time.
void restoreDocument(benchmark::State& bench, const std::string& document)
{
    vx::HexState state;
    for (auto _ : bench) {
        auto reader = vx::ArchiveManager::readerForStream(std::make_shared<vx::StringInput>(document));
        if (!reader || !state.restoreFromReader(*reader) || state.units.size() != 200) {
            bench.SkipWithError("the game state did not restore");
            return;
        }
    }
    bench.counters["documents"] =
        benchmark::Counter(static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
    // For compressed input this is the compressed size, so the byte rates of the two restore
    // benchmarks do not compare; the document rates do.
    bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations() * document.size()));
}

void restoresPlainState(benchmark::State& bench)
{
    restoreDocument(bench, gameDocument());
}

void restoresCompressedState(benchmark::State& bench)
{
    // Building and compressing happen once, before the timed loop; unpacking is what the loop adds
    // over the plain case.
    restoreDocument(bench, vx::Compression::compressString(gameDocument()));
}

void writeDocument(benchmark::State& bench, bool compressed)
{
    // The state to write is itself restored from a document, so it holds what a loaded game would
    // hold.
    const std::string document = gameDocument();
    vx::HexState state;
    auto reader = vx::ArchiveManager::readerForStream(std::make_shared<vx::StringInput>(document));
    if (!reader || !state.restoreFromReader(*reader)) {
        bench.SkipWithError("the game state did not restore");
        return;
    }
    for (auto _ : bench) {
        // A new output for each pass keeps every text to one document, as take() ends the pass by
        // handing the text over.
        auto out = std::make_shared<vx::StringOutput>();
        vx::AsciiWriter writer(out);
        state.write(writer);
        std::string text = out->take();
        // Compression is timed together with the writing, so the difference from the plain
        // benchmark is its cost.
        if (compressed)
            text = vx::Compression::compressString(text);
        benchmark::DoNotOptimize(text);
    }
    bench.counters["documents"] =
        benchmark::Counter(static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
}

void writesPlainState(benchmark::State& bench)
{
    writeDocument(bench, false);
}

void writesCompressedState(benchmark::State& bench)
{
    writeDocument(bench, true);
}

} // namespace

BENCHMARK(restoresPlainState)->Unit(benchmark::kMillisecond);
BENCHMARK(restoresCompressedState)->Unit(benchmark::kMillisecond);
BENCHMARK(writesPlainState)->Unit(benchmark::kMillisecond);
BENCHMARK(writesCompressedState)->Unit(benchmark::kMillisecond);
