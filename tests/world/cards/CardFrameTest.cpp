/*
 * Plays the same frame of checks over five kinds of card: the hand, then the descriptor, then the
 * payment, and only then the card's effect. A table supplies a descriptor and a factory per kind,
 * and the fixture writes the descriptors to disk and places the two units the cards aim at. The
 * tests loop over that table on one game state, so they reset gold, hand and events themselves
 * before each card. The result of apply tells whether the turn goes on: a cancelled card still
 * returns true, while a descriptor that is broken or of another kind returns false. The last test
 * covers how the cards are written and read back.
 */
#include "world/cards/AirliftCard.h"
#include "world/cards/ArtilleryCard.h"
#include "world/cards/BuffCard.h"
#include "world/cards/CaptureCard.h"
#include "world/cards/HealCard.h"

#include "world/Orders.h"
#include "world/TextForms.h"
#include "world/cards/CardGame.h"

#include <functional>

using vx::HexCoord;

namespace {

// One card of each kind, aimed at unit 5 (an enemy transitory unit) or its hex, with a descriptor
// whose cost is 60 and the texts of a refused payment.
struct Kind {
    // Names the definition file and is also the code carried by the card and the hand.
    const char* code;
    const char* descriptor;
    // Builds a new card on each call, because dealing writes a code and a slot into it.
    std::function<std::shared_ptr<vx::Card>()> make;
    // The report expected in the server's error log. For the capture card it is empty, yet one
    // report is still expected, with no text.
    const char* errorLog;
    const char* noGold;
};

// The order matters: tests take kinds[4] as the heal card, and the round trip expects the airlift
// card first.
const Kind kinds[] = {
    {"lift", "object AirliftDesc { count = 1; placement = object PlacementHex { visibilityRequired = false; } "
             "ground = true; cost = 60; category = movementTransport; }",
     [] {
         // The airlift card moves unit 4, player 1's own, and not the enemy unit 5.
         auto card = std::make_shared<vx::AirliftCard>();
         card->moves.emplace_back(4, HexCoord(7, 3));
         return card;
     },
     "insufficient funds for airlift card", "airlift card cancelled -- insufficient funds"},
    {"shell", "object ArtilleryDesc { high = 10; low = 10; collateral = 0.5; cost = 60; category = damageArmor; }",
     [] {
         auto card = std::make_shared<vx::ArtilleryCard>();
         // The hex where the fixture puts unit 5.
         card->coord = HexCoord(5, 3);
         return card;
     },
     "insufficient funds for artillery card", "artillery card cancelled -- insufficient funds"},
    {"boost", "object BuffDesc { enemy = true; ground = true; cost = 60; category = buffedUnits; }",
     [] {
         // Unit 5 belongs to player 3 on the other team, hence the enemy key in this descriptor.
         auto card = std::make_shared<vx::BuffCard>();
         card->units = {5};
         return card;
     },
     "insufficient funds for buff card", "buff card cancelled -- insufficient funds"},
    {"hire", "object CaptureDesc { mercenary = true; cost = 60; category = mercenaries; }",
     [] {
         auto card = std::make_shared<vx::CaptureCard>();
         card->unitIds = {5};
         return card;
     },
     "", "capture card cancelled -- insufficient funds"},
    {"mend", "object HealDesc { percentage = false; value = 10; ground = true; cost = 60; category = heal; }",
     [] {
         auto card = std::make_shared<vx::HealCard>();
         card->unitIds = {5};
         return card;
     },
     "insufficient funds for heal card", "heal card cancelled -- insufficient funds"},
};

class CardFrameTest : public vx::test::CardGame {
protected:
    void SetUp() override
    {
        // The base comes first: it redirects the data folder and sets up the state to which the
        // units are added.
        CardGame::SetUp();
        for (const Kind& kind : kinds)
            writeDesc(kind.code, kind.descriptor);
        addUnit(4, 1, {1, 1});
        // Unit 5 is added last, so tests can reach it as units.back() and unit 4 as units.front().
        addUnit(5, 3, {5, 3}, vx::UnitType::Ground, 100)->transitory = true;
        record();
    }
};

} // namespace

TEST_F(CardFrameTest, GoldEqualToTheCostPaysAndTheCardLeavesTheHand)
{
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.code);
        auto card = kind.make();
        // Exactly the cost, so a comparison that asked for more gold than the cost would fail
        // here.
        playerOf(1).gold = 60;
        playerOf(1).cards.clear();
        deal(*card, 1, kind.code);
        // A second card in another slot shows that playing removes the one card used and not the
        // whole hand.
        playerOf(1).addCard("other", 3);
        events.clear();
        EXPECT_TRUE(apply(*card));
        EXPECT_EQ(playerOf(1).gold, 0);
        ASSERT_EQ(handSize(1), 1u);
        EXPECT_EQ(playerOf(1).cards[0].code, "other");
        // A cancelled card also returns true from apply, so the absence of a message is what
        // proves that the card was played.
        for (const auto& line : eventLines())
            EXPECT_EQ(line.find("message"), std::string::npos) << line;
    }
}

TEST_F(CardFrameTest, RefusedPaymentsCancelWithTheKindsMessage)
{
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.code);
        auto card = kind.make();
        // One gold short of the cost.
        playerOf(1).gold = 59;
        playerOf(1).cards.clear();
        deal(*card, 1, kind.code);
        events.clear();
        errors->reports.clear();
        guard.debugOutput().clear();
        // Unit 4 is the one an airlift would move; together with the hitpoints of unit 5 below,
        // this shows that no effect ran before the refusal.
        const HexCoord before = state.units.front()->position;
        EXPECT_TRUE(apply(*card));
        EXPECT_EQ(eventLines(), std::vector<std::string>{std::string("message 1: ") + kind.noGold});
        EXPECT_EQ(errors->reports, std::vector<std::string>{kind.errorLog});
        EXPECT_NE(trace().find("player can't afford to execute card"), std::string::npos);
        EXPECT_EQ(trace().find(kind.noGold), std::string::npos) << "the message itself is not traced";
        EXPECT_EQ(playerOf(1).gold, 59);
        EXPECT_EQ(handSize(1), 1u);
        EXPECT_EQ(state.units.front()->position, before);
        EXPECT_EQ(state.units.back()->remainingHp, 100);
        // Even a fixed artillery range advances the seed when it draws, so an unchanged 1 means
        // the draw comes after the payment.
        EXPECT_EQ(seed, 1u) << "nothing drawn";
    }
    // A player who is not in the game cannot pay either (and holds no card).
    auto card = kinds[4].make();
    // Player 77 fails at the hand check, which comes before the payment, so the message speaks of
    // the card and not of funds.
    card->cardCode = "mend";
    events.clear();
    EXPECT_TRUE(apply(*card, 77));
    EXPECT_EQ(eventLines(), std::vector<std::string>{"message 77: player doesn't have card to use"});
}

// An orders text could name any card of the archive and any occupied slot: the slot must hold a
// card of that code, checked before the gold is taken, and a stale card costs only itself.
TEST_F(CardFrameTest, TheSlotMustHoldACardOfThatCode)
{
    struct Case {
        const char* why;
        // Null stands for the kind's own code.
        const char* dealtCode;
        // With -1 nothing is dealt and the hand stays empty.
        int dealtSlot;
        int namedSlot;
    };
    const Case cases[] = {
        {"another card in the slot", "other", 2, 2},
        {"the card in another slot", nullptr, 4, 2},
        {"an empty hand", nullptr, -1, 2},
        {"no slot named", nullptr, 2, -1},
    };
    for (const Kind& kind : kinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.code) + ": " + c.why);
            auto card = kind.make();
            playerOf(1).cards.clear();
            // More than the cost of 60, so the refusal cannot come from the payment.
            playerOf(1).gold = 100;
            if (c.dealtSlot >= 0)
                playerOf(1).addCard(c.dealtCode ? c.dealtCode : kind.code, static_cast<uint8_t>(c.dealtSlot));
            // Set directly and not through deal(), which would make the hand and the card agree.
            card->cardCode = kind.code;
            card->cardSlot = c.namedSlot;
            events.clear();
            guard.debugOutput().clear();
            EXPECT_TRUE(apply(*card)) << "the turn goes on";
            EXPECT_EQ(eventLines(), std::vector<std::string>{"message 1: player doesn't have card to use"});
            EXPECT_NE(trace().find("player doesn't have card to use"), std::string::npos);
            EXPECT_EQ(playerOf(1).gold, 100);
            EXPECT_EQ(handSize(1), c.dealtSlot >= 0 ? 1u : 0u);
            EXPECT_EQ(seed, 1u);
        }
    }
}

TEST_F(CardFrameTest, ACodeThatNamesNoDescriptorCancelsOnlyItsCard)
{
    for (const Kind& kind : kinds) {
        for (const char* code : {"missing", "../mend"}) {
            SCOPED_TRACE(std::string(kind.code) + " as " + code);
            auto card = kind.make();
            playerOf(1).cards.clear();
            // The bad code is really dealt, so the card passes the hand check and fails at the
            // descriptor.
            deal(*card, 1, code);
            events.clear();
            guard.debugOutput().clear();
            EXPECT_TRUE(apply(*card)) << "the turn goes on";
            EXPECT_EQ(eventLines(), std::vector<std::string>{"message 1: card cancelled -- unknown card"});
            EXPECT_EQ(playerOf(1).gold, 100);
            EXPECT_EQ(handSize(1), 1u);
            EXPECT_EQ(seed, 1u);
        }
        // The hand is checked first.
        auto card = kind.make();
        // With an empty hand and an unknown code both checks would fail; the message shows which
        // one runs first.
        playerOf(1).cards.clear();
        card->cardCode = "missing";
        card->cardSlot = 2;
        events.clear();
        EXPECT_TRUE(apply(*card));
        EXPECT_EQ(eventLines(), std::vector<std::string>{"message 1: player doesn't have card to use"});
    }
}

TEST_F(CardFrameTest, BrokenOrForeignDescriptorsStopTheTurnWithoutAMessage)
{
    // The capital letter makes the category invalid, so the file exists but its descriptor is
    // refused.
    writeDesc("capital", "object HealDesc { percentage = false; value = 10; cost = 1; category = Heal; }");
    for (const Kind& kind : kinds) {
        // The second code names a valid descriptor of the wrong class: the heal card gets the
        // capture descriptor, the others get the heal one.
        for (const char* code : {"capital", &kind == &kinds[4] ? "hire" : "mend"}) {
            SCOPED_TRACE(std::string(kind.code) + " as " + code);
            auto card = kind.make();
            playerOf(1).cards.clear();
            deal(*card, 1, code);
            events.clear();
            // Unlike a code without a definition, which costs only its card, this ends the
            // processing. Gold and hand stay as they were.
            EXPECT_FALSE(apply(*card));
            EXPECT_TRUE(events.empty());
            EXPECT_EQ(playerOf(1).gold, 100);
            EXPECT_EQ(handSize(1), 1u);
        }
    }
}

TEST_F(CardFrameTest, CardsWriteTheirOwnKeysThenCodeAndSlot)
{
    vx::Orders orders;
    for (const Kind& kind : kinds) {
        auto card = kind.make();
        card->cardCode = kind.code;
        card->cardSlot = 7;
        orders.orders.push_back(card);
    }
    const std::string text = vx::test::documentOf(orders);
    // Only the first match of each key is checked, so unitIds, used by both the capture and the
    // heal card, is tested on the capture card.
    for (const char* own : {"moves = array", "coord = object HexCoord", "units = array", "unitIds = array"}) {
        const size_t at = text.find(own);
        ASSERT_NE(at, std::string::npos) << own << "\n" << text;
        EXPECT_LT(at, text.find("cardCode", at)) << own;
        EXPECT_LT(text.find("cardCode", at), text.find("cardSlot = 7;", at)) << own;
    }
    vx::Orders back;
    ASSERT_TRUE(back.restoreFromReader(*vx::test::readerOf(text))) << trace();
    // Writing the restored orders again must give the same text, which covers the fields not
    // compared one by one below.
    EXPECT_EQ(vx::test::documentOf(back), text);
    // The cast shows that the list restores each entry as its own class, here the first row of the
    // table.
    auto lift = std::dynamic_pointer_cast<vx::AirliftCard>(back.orders.at(0));
    ASSERT_TRUE(lift);
    ASSERT_EQ(lift->moves.size(), 1u);
    EXPECT_EQ(lift->moves[0].unitId, 4);
    EXPECT_EQ(lift->moves[0].destination, HexCoord(7, 3));
    EXPECT_EQ(lift->cardSlot, 7);

    // Empty target lists are not written.
    vx::HealCard empty;
    empty.cardCode = "mend";
    empty.cardSlot = 0;
    EXPECT_EQ(vx::test::documentOf(empty).find("unitIds"), std::string::npos);
}
