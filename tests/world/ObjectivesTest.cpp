/*
 * Checks how a protected unit's death completes an objective, for a single objective, for a list
 * of them, and after copying and persisting. Kills are reported through onUnitKilled together with
 * the id of a player, and the call appends the ids of that player's team to a vector the caller
 * keeps. An objective has to be active before a kill counts, and completing it silences it, so the
 * order of calls inside a test matters.
 */
#include "world/Objectives.h"
#include "world/ProtectUnitObjective.h"

#include "brask/io/PersistableFactory.h"
#include "support/Persistence.h"
#include "support/PlatformGuard.h"

#include <gtest/gtest.h>

using vx::Objectives;
using vx::Player;
using vx::ProtectUnitObjective;

namespace {

// Players 10 and 30 share team 0, and 20 and 40 share team 1. A kill reported for player 20
// therefore yields 20 and 40, in the order of this list.
std::vector<Player> players()
{
    std::vector<Player> list;
    const std::pair<uint32_t, int32_t> seats[] = {{10, 0}, {20, 1}, {30, 0}, {40, 1}};
    for (const auto& [id, team] : seats) {
        Player p;
        p.id = id;
        p.team = team;
        list.push_back(p);
    }
    return list;
}

std::shared_ptr<ProtectUnitObjective> protect(int32_t unitId, bool active)
{
    auto objective = std::make_shared<ProtectUnitObjective>();
    objective->unitId = unitId;
    objective->active = active;
    return objective;
}

} // namespace

TEST(ObjectivesTest, ProtectedUnitCountsOnlyOnceActiveAndOnlyOnce)
{
    auto objective = protect(42, false);
    EXPECT_EQ(objective->text(), "protect unit id: 42");
    std::vector<uint32_t> out;
    EXPECT_FALSE(objective->onUnitKilled(42, 20, players(), out));
    EXPECT_TRUE(out.empty());

    // The mission unit enters play under a new id: only that activates the objective.
    objective->replaceUnitId(41, 99);
    EXPECT_FALSE(objective->active);
    objective->replaceUnitId(42, 99);
    EXPECT_TRUE(objective->active);
    EXPECT_EQ(objective->unitId, 99);
    EXPECT_EQ(objective->text(), "protect unit id: 99");

    // The objective now follows unit 99, so the old id 42 no longer matches.
    EXPECT_FALSE(objective->onUnitKilled(42, 20, players(), out));
    EXPECT_TRUE(objective->onUnitKilled(99, 20, players(), out));
    EXPECT_EQ(out, (std::vector<uint32_t>{20, 40}));
    EXPECT_TRUE(objective->completed);
    // A completed objective returns false and appends nothing, which keeps the two ids from the
    // first report from doubling.
    EXPECT_FALSE(objective->onUnitKilled(99, 20, players(), out));
    EXPECT_EQ(out.size(), 2u);
}

TEST(ObjectivesTest, AnOwnerNotAmongThePlayersCompletesWithoutNames)
{
    auto objective = protect(5, true);
    std::vector<uint32_t> out;
    // No player has id 0, so there is no team to collect, yet the objective still completes and
    // reports true.
    EXPECT_TRUE(objective->onUnitKilled(5, 0, players(), out));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(objective->completed);
}

TEST(ObjectivesTest, TheListAsksEveryObjectiveAndPassesIdsInItsOrder)
{
    Objectives list;
    list.add(protect(7, true));
    list.add(protect(8, false));
    list.add(protect(7, true));

    // A single objective takes the old id first, as in replaceUnitId(42, 99) above, so the two
    // calls are not interchangeable.
    list.replaceUnitId(80, 8); // new id first
    auto& second = static_cast<ProtectUnitObjective&>(*list.objectives[1]);
    EXPECT_EQ(second.unitId, 80);
    EXPECT_TRUE(second.active);

    std::vector<uint32_t> out;
    EXPECT_TRUE(list.onUnitKilled(7, 10, players(), out));
    // The first and third objectives both protect unit 7 and each append team 0, so the ids appear
    // twice; the list does not remove duplicates.
    EXPECT_EQ(out, (std::vector<uint32_t>{10, 30, 10, 30}));
    EXPECT_FALSE(list.onUnitKilled(7, 10, players(), out));
    EXPECT_TRUE(list.onUnitKilled(80, 40, players(), out));
}

TEST(ObjectivesTest, CopiesHoldClones)
{
    Objectives source;
    source.add(protect(3, true));
    Objectives copy(source);
    ASSERT_EQ(copy.objectives.size(), 1u);
    EXPECT_NE(copy.objectives[0], source.objectives[0]);
    std::vector<uint32_t> out;
    // Completing the copy's objective must leave the source's own one open, which would fail if
    // both lists shared the pointer.
    EXPECT_TRUE(copy.onUnitKilled(3, 10, players(), out));
    EXPECT_FALSE(source.objectives[0]->completed);

    Objectives assigned;
    assigned = source;
    EXPECT_NE(assigned.objectives[0], source.objectives[0]);
    auto clone = source.clone();
    auto& cloned = dynamic_cast<Objectives&>(*clone);
    EXPECT_NE(cloned.objectives[0], source.objectives[0]);
}

TEST(ObjectivesTest, WritesOwnKeysBeforeTheBaseAndReadsBack)
{
    vx::test::PlatformGuard guard;
    Objectives list;
    auto objective = protect(12, true);
    // Set by hand so that the value read back below cannot be mistaken for the default of a fresh
    // objective.
    objective->completed = true;
    list.add(objective);
    const std::string document = vx::test::documentOf(list);
    const size_t unitId = document.find("unitId = 12;");
    const size_t active = document.find("active = true;");
    const size_t completed = document.find("completed = true;");
    ASSERT_NE(unitId, std::string::npos) << document;
    EXPECT_LT(unitId, active);
    EXPECT_LT(active, completed);

    auto reader = vx::test::readerOf(document);
    ASSERT_TRUE(reader);
    std::shared_ptr<Objectives> back;
    ASSERT_TRUE(vx::PersistableFactory::instance()->readObject(*reader, back)) << guard.debugOutput().text();
    ASSERT_EQ(back->objectives.size(), 1u);
    auto read = std::dynamic_pointer_cast<ProtectUnitObjective>(back->objectives[0]);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->unitId, 12);
    EXPECT_TRUE(read->active);
    EXPECT_TRUE(read->completed);
}
