#include "world/ArmorBuff.h"
#include "world/BuffContainer.h"
#include "world/FirepowerBuff.h"
#include "world/MarkBuff.h"
#include "world/SpeedBuff.h"
#include "world/VeteranBuff.h"
#include "world/Weapon.h"

#include <benchmark/benchmark.h>

namespace {

// A unit's buffs as they stand in a busy game: a rank, an armour card, a firepower card, haste.
vx::BuffContainer typicalBuffs()
{
    vx::BuffContainer buffs;
    buffs.add(std::make_shared<vx::VeteranBuff>());
    auto armour = std::make_shared<vx::ArmorBuff>();
    armour->percentage = 0.2f;
    buffs.add(armour);
    auto fire = std::make_shared<vx::FirepowerBuff>();
    fire->percentage = 0.3f;
    fire->ground = true;
    fire->infantry = true;
    buffs.add(fire);
    auto haste = std::make_shared<vx::SpeedBuff>();
    haste->percentage = {3, 2};
    buffs.add(haste);
    buffs.add(std::make_shared<vx::MarkBuff>());
    return buffs;
}

void BM_RollDamage(benchmark::State& state)
{
    vx::Weapon weapon;
    weapon.configure("cannon", vx::WeaponType::Projectile, vx::ValueRange(5, 2), {3, 1},
                     {{vx::UnitType::Ground, vx::ValueRange(20, 10)}, {vx::UnitType::Infantry, vx::ValueRange(12, 8)}},
                     15, 150, false);
    const vx::BuffContainer buffs = typicalBuffs();
    uint32_t seed = 12345;
    int32_t damage = 0;
    bool critical = false;
    for (auto _ : state) {
        weapon.rollDamage(seed, vx::UnitType::Ground, buffs, damage, critical);
        benchmark::DoNotOptimize(damage);
        benchmark::DoNotOptimize(critical);
    }
}
BENCHMARK(BM_RollDamage);

// What one unit asks of its buffs in one processing tick: may it shoot and move, its speed on
// the hex ahead, its firepower against the target and the target's armour against the hit.
void BM_BuffCombinationPerUnitTick(benchmark::State& state)
{
    const vx::BuffContainer buffs = typicalBuffs();
    for (auto _ : state) {
        bool shoot = true;
        buffs.canShoot(shoot);
        const bool move = buffs.canMove();
        vx::Vector2i speed{2, 1};
        buffs.combineSpeed(speed);
        int32_t low = 10;
        int32_t high = 20;
        buffs.applyFirepower(vx::UnitType::Ground, low, high);
        int32_t damage = high;
        buffs.applyArmor(damage);
        const bool marked = buffs.isMarked();
        benchmark::DoNotOptimize(shoot);
        benchmark::DoNotOptimize(move);
        benchmark::DoNotOptimize(speed);
        benchmark::DoNotOptimize(damage);
        benchmark::DoNotOptimize(marked);
    }
}
BENCHMARK(BM_BuffCombinationPerUnitTick);

} // namespace
