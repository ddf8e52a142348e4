// Restoring and writing bound objects, the way game states are read from the server: a state
// object holding thousands of unit-like objects, each with plain values, vectors and a nested
// object. Reported as bytes of text per second, one core.
#include "brask/io/ArchiveManager.h"
#include "brask/io/AsciiWriter.h"
#include "brask/io/ObjectBinder.h"
#include "brask/io/StringInput.h"
#include "brask/io/StringOutput.h"

#include <benchmark/benchmark.h>

using namespace vx;

namespace {

// Binds three small classes by field name and member pointer, then runs them through the text
// format in both directions. stateDocument() builds a state of 5,000 units, each with a weapon,
// and returns its text. The restore case reads that text into new objects in every pass, while the
// write case restores it once and then writes the same objects again and again. Both rates are
// based on the length of that one text.
class BenchWeapon : public Persistable {
    VX_PERSISTABLE(BenchWeapon)
    template <BinderOf<BenchWeapon> Binder>
    static void bindFields(Binder& b) { b.bind("damage", &BenchWeapon::damage).bind("range", &BenchWeapon::range); }
    Vector2i damage{4, 8};
    int32_t range = 3;
};

// All eight fields are bound, covering integers, a float, vectors, a string, a flag and a nested
// object. A new field needs its own bind call to take part in the measurement. weapon is null
// until stateDocument() or a restore sets it.
class BenchUnit : public Persistable {
    VX_PERSISTABLE(BenchUnit)
    template <BinderOf<BenchUnit> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("id", &BenchUnit::id)
            .bind("owner", &BenchUnit::owner)
            .bind("health", &BenchUnit::health)
            .bind("position", &BenchUnit::position)
            .bind("orientation", &BenchUnit::orientation)
            .bind("name", &BenchUnit::name)
            .bind("moved", &BenchUnit::moved)
            .bind("weapon", &BenchUnit::weapon);
    }
    int32_t id = 0;
    uint32_t owner = 0;
    float health = 1;
    Vector2i position;
    Vector3 orientation;
    std::string name;
    bool moved = false;
    std::shared_ptr<BenchWeapon> weapon;
};

class BenchState : public Persistable {
    VX_PERSISTABLE(BenchState)
    template <BinderOf<BenchState> Binder>
    static void bindFields(Binder& b) { b.bind("turn", &BenchState::turn).bind("units", &BenchState::units); }
    int32_t turn = 0;
    std::vector<std::shared_ptr<BenchUnit>> units;
};

VX_DEFINE_PERSISTABLE(BenchWeapon)
VX_REGISTER_PERSISTABLE(BenchWeapon)
VX_DEFINE_PERSISTABLE(BenchUnit)
VX_REGISTER_PERSISTABLE(BenchUnit)
VX_DEFINE_PERSISTABLE(BenchState)
VX_REGISTER_PERSISTABLE(BenchState)

std::string stateDocument()
{
    BenchState state;
    state.turn = 12;
    for (int i = 0; i < 5000; ++i) {
        auto unit = std::make_shared<BenchUnit>();
        unit->id = i;
        // Eight owners in turn, from 0x7FFFFFD0 to 0x7FFFFFD7: unit 9 gets 0x7FFFFFD1.
        unit->owner = 0x7FFFFFD0u + static_cast<uint32_t>(i % 8);
        unit->health = 0.5f * static_cast<float>(i % 10);
        // Fills a grid 40 columns wide, row by row, so no two units share a position: unit 85
        // stands at {5, 2} and the last, 4999, at {39, 124}.
        unit->position = {i % 40, i / 40};
        unit->orientation = {0, 1, 0};
        unit->name = "unit " + std::to_string(i);
        // A separate weapon for each unit, so the state holds 5,000 nested objects and not one
        // shared by all. Their values stay at the defaults.
        unit->weapon = std::make_shared<BenchWeapon>();
        state.units.push_back(unit);
    }
    auto out = std::make_shared<StringOutput>();
    AsciiWriter writer(out);
    state.write(writer);
    return out->take();
}

void BM_RestoreGameState(benchmark::State& state)
{
    const std::string text = stateDocument();
    for (auto _ : state) {
        auto reader = ArchiveManager::readerForStream(std::make_shared<StringInput>(text));
        // Declared inside the loop, so each pass restores into an empty pointer, and releasing the
        // whole tree of units at the end of the pass is timed as well.
        std::shared_ptr<BenchState> restored;
        PersistableFactory::instance()->readObject(*reader, restored);
        benchmark::DoNotOptimize(restored->units.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(text.size() * state.iterations()));
}
BENCHMARK(BM_RestoreGameState)->Unit(benchmark::kMillisecond);

void BM_WriteBoundGameState(benchmark::State& state)
{
    const std::string text = stateDocument();
    auto reader = ArchiveManager::readerForStream(std::make_shared<StringInput>(text));
    // The objects written are ones that came out of a restore, not those stateDocument() built.
    // This happens once, before the timing starts.
    std::shared_ptr<BenchState> restored;
    PersistableFactory::instance()->readObject(*reader, restored);
    for (auto _ : state) {
        // A new output in each pass, so every write starts from empty and the growth of the text
        // is part of the cost.
        auto out = std::make_shared<StringOutput>();
        AsciiWriter writer(out);
        restored->write(writer);
        benchmark::DoNotOptimize(out->str().size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(text.size() * state.iterations()));
}
BENCHMARK(BM_WriteBoundGameState)->Unit(benchmark::kMillisecond);

} // namespace
