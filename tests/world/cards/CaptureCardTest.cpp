/*
 * Plays capture cards, which hand units over to the player who dealt the card. A mercenary card
 * takes transitory units that are not heroes from any other owner: enemy, teammate or neutral. All
 * units on the card are checked before the first changes sides, so a refusal leaves every owner,
 * the gold and the hand as they were and sends one message. A captured unit stays the same object
 * and only its owner changes.
 */
#include "world/cards/CaptureCard.h"

#include "world/cards/CardGame.h"

namespace {

// Transitory units: 4 of player 1, 8 of his teammate 2, 9 of the enemy 3, 10 neutral; 11 is an
// enemy transitory hero and 12 an enemy unit that stays.
class CaptureCardTest : public vx::test::CardGame {
protected:
    void SetUp() override
    {
        CardGame::SetUp();
        writeDesc("hire", "object CaptureDesc { mercenary = true; count = 3; cardName = Mercenary; cost = 50; "
                          "category = mercenaries; }");
        // Leaves mercenary unset, so this card refuses even unit 9, which "hire" accepts.
        writeDesc("plain", "object CaptureDesc { cardName = Bribe; cost = 50; category = special; }");
        // One loop sets up all six units. Owner 0 is neutral, 12 alone is not transitory and 11
        // alone is a hero, so each of these two fails for a single reason.
        for (auto [id, owner] : {std::pair{4, 1u}, {8, 2u}, {9, 3u}, {10, 0u}, {11, 3u}, {12, 3u}}) {
            auto unit = addUnit(id, owner, {id - 3, 1});
            unit->transitory = id != 12;
            unit->timeToLive = 3;
            unit->hero = id == 11;
        }
        record();
    }

    vx::CaptureCard card(const std::string& code, std::vector<uint32_t> units)
    {
        vx::CaptureCard c;
        c.unitIds = std::move(units);
        deal(c, 1, code);
        return c;
    }
    uint32_t owner(int32_t id)
    {
        std::shared_ptr<vx::Unit> u;
        EXPECT_TRUE(state.findUnit(id, u));
        // 999 is no player in this game, so an unknown unit cannot pass for a captured one.
        return u ? u->playerId : 999;
    }
};

} // namespace

TEST_F(CaptureCardTest, MercenariesOfAnyOtherOwnerChangeSides)
{
    std::shared_ptr<vx::Unit> nine;
    ASSERT_TRUE(state.findUnit(9, nine));
    // Values a fresh unit would not have, to show that nothing is reset by the change of owner.
    nine->remainingHp = 40;
    nine->target = 4;
    auto c = card("hire", {9, 10, 8});
    ASSERT_TRUE(apply(c));
    // The changes follow the order on the card, not the order of the unit list.
    EXPECT_EQ(eventLines(), (std::vector<std::string>{"owner 9 1", "owner 10 1", "owner 8 1"}));
    EXPECT_EQ(owner(9), 1u);
    EXPECT_EQ(owner(10), 1u);
    EXPECT_EQ(owner(8), 1u);
    EXPECT_EQ(nine->remainingHp, 40) << "keeps its health, orders and time to live";
    EXPECT_EQ(nine->target, 4);
    EXPECT_EQ(nine->timeToLive, 3);
    EXPECT_TRUE(nine->transitory);
    EXPECT_EQ(playerOf(1).gold, 50);
    EXPECT_EQ(handSize(1), 0u);
    EXPECT_NE(trace().find("capture card[Mercenary] on unit 9 ownership change from 3 to 1"), std::string::npos);
}

TEST_F(CaptureCardTest, RefusalsNameTheReason)
{
    struct Case {
        const char* code;
        std::vector<uint32_t> units;
        const char* message;
    };
    // Unit 9 leads most rows because "hire" could take it; it must still belong to player 3 after
    // each refusal. The last row names four units, one above the count of 3.
    const Case cases[] = {
        {"hire", {9, 77}, "Mercenarycard cancelled unit no longer exists"},
        {"hire", {9, 11}, "Mercenarycard cancelled can't apply to unit"},
        {"hire", {12}, "Mercenarycard cancelled can't apply to unit"},
        {"plain", {9}, "Bribecard cancelled can't apply to unit"},
        {"hire", {9, 4}, "Mercenarycard cancelled already owned by player"},
        // What the order maker would not let a player pick.
        {"hire", {9, 10, 8, 9}, "Mercenarycard cancelled too many units"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        auto order = card(c.code, c.units);
        // Two rows expect the same text, so trace output left from the row before could hide a
        // missing line.
        events.clear();
        guard.debugOutput().clear();
        EXPECT_TRUE(apply(order));
        EXPECT_EQ(eventLines(), std::vector<std::string>{std::string("message 1: ") + c.message});
        EXPECT_NE(trace().find(c.message), std::string::npos);
        EXPECT_EQ(owner(9), 3u) << "no unit changes sides";
        EXPECT_EQ(playerOf(1).gold, 100);
        EXPECT_EQ(handSize(1), 1u);
        // The refused card is still held; dropping it keeps the hand size at 1 for the next row.
        playerOf(1).cards.clear();
    }
}
