/*
 * Plays buff cards on units and follows the buffs from the card's descriptor to the units, the
 * order and the resolved turn. Clicking a unit checks it against the descriptor's rules, then puts
 * a pending copy of each of the card's buffs on it and records the copies as maker entries. The
 * order names only the units, so the turn builds its own buffs, which must match the preview. Undo
 * and redo work on the recorded copies, leaving a unit's earlier buffs alone.
 */
#include "MakerGame.h"

#include "app/game/BuffMaker.h"
#include "world/ArmorBuff.h"
#include "world/FirepowerBuff.h"
#include "world/MarkBuff.h"
#include "world/VisionBuff.h"
#include "world/cards/BuffCard.h"

#include <gmock/gmock.h>

namespace vx::test {
namespace {

using ::testing::ElementsAre;

// A buff whose copy is something else: what a broken buff class would hand out.
class StrayCopyBuff : public ArmorBuff {
public:
    // HexCoord is a Persistable but no buff, so the result satisfies the return type and yet gives
    // null when cast to a buff. The last case uses this to reach the maker's error path.
    std::unique_ptr<Persistable> clone() const override { return std::make_unique<HexCoord>(1, 1); }
};

// Own ground units 10 and 11, the teammate's 12, an own hero 13, building 14, a marked unit 15,
// an air unit 16, infantry 17, a unit already fired up 18 and 19, of no known type while the refusals are tried; the enemy's
// 20. "rally" gives two units a firepower and an armour buff (not to heroes, buildings, enemies or
// marked units); its name is no format.
class BuffMakerTest : public MakerGame {
protected:
    void SetUp() override
    {
        MakerGame::SetUp();
        if (HasFatalFailure())
            return;
        // The count is of units, not buffs: two units with two buffs each give four entries. The
        // "%s" in the card name must come out unchanged in a refusal, so the name may not be used
        // as a format string.
        card("rally", "count = 2; buffs = array { object FirepowerBuff { percentage = 0.3; ground = true; name = Fire; "
                      "transitory = true; timeToLive = 2; } object ArmorBuff { percentage = 0.2; name = Plate; "
                      "transitory = true; timeToLive = 2; } } ground = true; air = true; infantry = true; marked = false; "
                      "cardName = \"Rally 100%s\"; cost = 50; category = buffedUnits;");
        // Takes air units only, so it refuses the ground unit 10 and accepts 16. With no count
        // given, a single unit completes the card.
        card("wing", "buffs = array { object ArmorBuff { percentage = 0.1; name = Wing; } } air = true; cost = 10; "
                     "category = buffedUnits;");
        card("hex", "buffs = array { object MarkBuff { name = Hex; transitory = true; timeToLive = 2; } } ground = true; "
                    "enemy = true; cost = 10; category = debuffs;");
        // Has no buffs key, so its descriptor offers nothing to put on a unit.
        card("empty", "ground = true; cost = 10; category = special;");
        units = [](HexState& s) {
            // The vision buff is of a kind "rally" does not give, so it does not block the card.
            // It is there to be counted and to survive an undo.
            addUnit(s, 10, 1, {1, 1})->addBuff(std::make_shared<VisionBuff>());
            addUnit(s, 11, 1, {2, 1});
            addUnit(s, 12, 2, {3, 1});
            addUnit(s, 13, 1, {4, 1})->hero = true;
            addUnit(s, 14, 1, {5, 1}, UnitType::Building);
            addUnit(s, 15, 1, {1, 3})->addBuff(std::make_shared<MarkBuff>());
            addUnit(s, 16, 1, {2, 3}, UnitType::Air);
            addUnit(s, 17, 1, {3, 3}, UnitType::Infantry);
            // The same kind as the first buff of "rally", which is enough for the refusal even
            // though this one has no name or numbers set.
            addUnit(s, 18, 1, {4, 3})->addBuff(std::make_shared<FirepowerBuff>());
            // An ordinary ground unit as placed here; only the refusal case changes its type.
            addUnit(s, 19, 1, {5, 3});
            addUnit(s, 20, 3, {6, 4});
            addUnit(s, 21, 4, {7, 5});
        };
    }
    // As with the other makers, the descriptor and the card are separate definitions joined by
    // name. The keys go into the object unchanged and need their semicolons.
    void card(const std::string& code, const std::string& keys)
    {
        data.write("definitions/cards/" + code + "Desc.bpf", "A0\nobject BuffDesc { " + keys + " }");
        data.write("definitions/cards/" + code + ".bpf",
                   "A0\nobject CardDefinition { input = object OrderInputHandler { maker = object BuffMaker { "
                   "desc = defined cards/" + code + "Desc; prompt = \"Pick a unit\"; } } }");
    }
    BuffMaker& maker() { return dynamic_cast<BuffMaker&>(*handler->maker); }
};

TEST_F(BuffMakerTest, TwoBuffsOnTwoUnitsMakeFourPendingCopiesCountedByUnitAndTheTurnGivesTheSame)
{
    edit("rally");
    ASSERT_TRUE(play("rally"));
    EXPECT_TRUE(traced("charging player 1 50 gold to use buff card")) << trace();
    EXPECT_EQ(handler->promptText, "Pick a unit (1/2)");
    clickUnit(10);
    EXPECT_EQ(handler->promptText, "Pick a unit (2/2)");
    // One entry for each unit and buff, so a single click on a "rally" card adds two.
    EXPECT_EQ(maker().entries.size(), 2u);
    // The same unit again: its new buffs are of kinds it now holds.
    clickUnit(10);
    EXPECT_EQ(log->lines.back(), "a buff of this type already exists on this unit");
    // The refused second click on unit 10 used up none of the count, so unit 12 is the second unit
    // and finishes the card.
    clickUnit(12);
    EXPECT_TRUE(handler->done);
    InputHandlerStack::instance()->processPending();

    ASSERT_EQ(maker().entries.size(), 4u);
    for (const auto& entry : maker().entries) {
        // Pending marks a buff as part of the preview. The entries are compared with the
        // descriptor's buffs by address, in contrast to the airlift card, whose units share the
        // descriptor's own object.
        EXPECT_TRUE(entry.buff->pending);
        for (const auto& original : maker().desc->buffs)
            EXPECT_NE(entry.buff, original) << "each unit gets copies";
    }
    // Unit 10 has its vision buff plus the two new ones; unit 12 started with none.
    EXPECT_EQ(unit(10)->buffs.buffs.size(), 3u);
    EXPECT_EQ(unit(12)->buffs.buffs.size(), 2u);
    ASSERT_EQ(pending().size(), 1u);
    auto order = std::dynamic_pointer_cast<BuffCard>(pending().front());
    ASSERT_TRUE(order);
    // Each unit is listed once, although the four entries hold it twice.
    EXPECT_THAT(order->units, ElementsAre(10u, 12u));
    EXPECT_EQ(order->cardCode, "rally");

    auto after = resolve("rally", {order});
    expectNoCardCancelled();
    for (int32_t id : {10, 12}) {
        std::shared_ptr<Unit> played;
        ASSERT_TRUE(after->findUnit(id, played));
        // The names are gathered in list order, so the turn must add the buffs in the same
        // sequence as the preview, after those the unit already had.
        std::vector<std::string> names, shownNames;
        for (const auto& b : played->buffs.buffs)
            names.push_back(b->name);
        for (const auto& b : unit(id)->buffs.buffs)
            shownNames.push_back(b->name);
        EXPECT_EQ(names, shownNames) << id;
    }
    EXPECT_EQ(after->findPlayer(local)->gold, me().gold);
}

TEST_F(BuffMakerTest, RefusalsComeInTheirOrderWithTheCardNameAsText)
{
    // A row passes only if its text is the one line logged. The texts also fix which check comes
    // first: hero 13 is an own ground unit and is refused for being a hero, not for its type.
    // "ironPlating" is not defined by this fixture.
    const struct {
        const char* code;
        int32_t unitId;
        const char* refusal;
    } cases[] = {
        {"rally", 11, "invalid unit"},
        {"rally", 13, "cannot be applied to a hero"},
        {"rally", 20, "Rally 100%s can only be applied to friendly units"},
        {"wing", 10, "cannot be applied to ground units"},
        {"ironPlating", 16, "cannot be applied to air units"},
        {"ironPlating", 17, "cannot be applied to infantry"},
        {"rally", 14, "cannot be applied to buildings"},
        {"rally", 19, "unknown unit type"},
        {"rally", 15, "cannot be applied to marked units"},
        {"rally", 18, "a buff of this type already exists on this unit"},
    };
    // Unit 11 is shown but gone from the state; unit 19 is of no known type.
    const auto prepare = [](HexState& edited) {
        // Only the state is changed, so the click on unit 11 still arrives but the lookup finds no
        // unit behind it.
        edited.units.remove_if([](const auto& u) { return u->id == 11; });
        std::shared_ptr<Unit> odd;
        // A fatal assertion is allowed here because the lambda returns void; on failure it leaves
        // the lambda, not the whole test.
        ASSERT_TRUE(edited.findUnit(19, odd));
        odd->unitType = static_cast<UnitType>(7);
    };
    for (const auto& c : cases)
        EXPECT_THAT(unitRefusal(c.code, c.unitId, prepare), ElementsAre(c.refusal)) << c.code << " " << c.unitId;

    // A card for enemies takes the player's own units as well.
    edit("hex");
    ASSERT_TRUE(play("hex"));
    clickUnit(20);
    EXPECT_TRUE(handler->done);
    // The first play has used the card up, so the input is left and the state edited again before
    // the same card is tried on an own unit.
    leaveInput();
    edit("hex");
    ASSERT_TRUE(play("hex"));
    clickUnit(10);
    EXPECT_TRUE(handler->done);
}

TEST_F(BuffMakerTest, UndoTakesOffExactlyTheCardsCopiesAndRedoPutsTheSameOnes)
{
    edit("rally");
    const auto own = unit(10)->buffs.buffs.front();
    ASSERT_TRUE(play("rally"));
    clickUnit(10);
    clickUnit(11);
    InputHandlerStack::instance()->processPending();
    // The entries are copied, but their buff pointers are shared. They run in click order, then
    // descriptor order: 0 and 1 belong to unit 10, 2 and 3 to unit 11.
    const std::vector<BuffMaker::Entry> copies = maker().entries;
    ASSERT_EQ(copies.size(), 4u);
    auto& stackRef = *UndoStack::instance();
    // The whole card is one record, so a single undo removes the buffs from both units.
    ASSERT_EQ(stackRef.undoCount(), 1u);

    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(undo());
        ASSERT_EQ(unit(10)->buffs.buffs.size(), 1u);
        // The unit's own vision buff must be the object left over, which shows that removal goes
        // by the recorded copies and not by clearing the list.
        EXPECT_EQ(unit(10)->buffs.buffs.front(), own);
        EXPECT_TRUE(unit(11)->buffs.buffs.empty());
        EXPECT_EQ(me().gold, startGold);
        EXPECT_TRUE(pending().empty());
        EXPECT_TRUE(traced("refunding player 1 50 gold for canceling buff card"));

        ASSERT_TRUE(redo());
        EXPECT_EQ(me().gold, startGold - 50);
        ASSERT_EQ(unit(11)->buffs.buffs.size(), 2u);
        // Redo puts back the recorded objects and does not clone again; new copies would have
        // other addresses and fail here.
        EXPECT_EQ(unit(11)->buffs.buffs[0], copies[2].buff);
        EXPECT_EQ(unit(11)->buffs.buffs[1], copies[3].buff);
        EXPECT_TRUE(copies[2].buff->pending);
        EXPECT_EQ(pending().size(), 1u);
    }
}

TEST_F(BuffMakerTest, ACardWithoutBuffsTakesNoUnitAndABrokenCopyIsReported)
{
    edit("empty");
    ASSERT_TRUE(play("empty"));
    // With no buffs to add, the click fails and the input stays open. The escape then refunds the
    // card's 10 gold.
    clickUnit(10);
    EXPECT_THAT(log->lines, ElementsAre("failed adding unit"));
    EXPECT_FALSE(handler->done);
    escape();
    EXPECT_EQ(me().gold, startGold);
    EXPECT_TRUE(pending().empty());

    edit("wing");
    ASSERT_TRUE(play("wing"));
    // Replaced after play() and before the click, because the copy is made when a unit is clicked.
    maker().desc->buffs = {std::make_shared<StrayCopyBuff>()};
    // Drops earlier lines, so that the exact match below sees just what this click logs.
    log->lines.clear();
    clickUnit(16);
    EXPECT_TRUE(traced("null buff"));
    // The failure is told three ways: to the trace, to the error reports and, in general words, to
    // the player.
    EXPECT_THAT(errors->reports, ElementsAre("buff is null"));
    EXPECT_THAT(log->lines, ElementsAre("failed adding unit"));
    EXPECT_TRUE(unit(16)->buffs.buffs.empty());
}

} // namespace
} // namespace vx::test
