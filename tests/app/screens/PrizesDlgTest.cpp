// The prizes dialog ("ui/prizesDlg") and its four prize slots, filled from prize records as the
// server awards them: cards first, then the amounts in a fixed order, the rest dropped.
#include "app/screens/PrizesDlg.h"
#include "support/ScreenBench.h"
#include "ui/WindowCommandType.h"
#include "ui/WindowOpening.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

class PrizesDlgTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(bench.start({})) << bench.failure() << "\n" << bench.trace(); }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A failed open
    // may therefore return null, and callers check the pointer before using it.
    std::shared_ptr<PrizesDlg> open()
    {
        auto dialog = openDialog<PrizesDlg>(PrizesDlg::definitionName, WindowScope::session());
        EXPECT_TRUE(dialog && dialog->awardedFor && dialog->slots.size() == 4) << bench.trace();
        return dialog;
    }
    // Each slot as "picture:name:count" with the card's name for a card: "card BARRAGE",
    // "points:Points:100".
    std::vector<std::string> slots(const PrizesDlg& dialog)
    {
        // Frames run before the slots are read, because a card counts as shown only once its alpha
        // is above 0.5.
        bench.step(30);
        std::vector<std::string> out;
        for (const auto& slot : dialog.slots) {
            std::string picture = "?";
            // The picture is recognised by identity: the slot's current visual is compared with
            // each visual it holds. "?" remains when none of them matches.
            for (const auto& [name, visual] : {std::pair{"none", slot->none}, std::pair{"deckSlot", slot->deckSlot},
                     std::pair{"pack", slot->pack}, std::pair{"points", slot->points},
                     std::pair{"proPoints", slot->proPoints}, std::pair{"reserveTime", slot->reserveTime},
                     std::pair{"tournament", slot->tournament}, std::pair{"xp", slot->xp}, std::pair{"cash", slot->cash}})
                if (slot->visual == visual)
                    picture = name;
            const bool cardShown = slot->card->show && slot->card->alpha > 0.5f;
            std::shared_ptr<TextControlDr> label;
            const std::string named = slot->findChild("label", label) && label ? label->text : "(no name)";
            // A visible card hides the amount fields from the result. An unused slot reads
            // "none::", with name and count both empty.
            out.push_back(cardShown ? "card " + slot->card->nameText->text : picture + ":" + named + ":" + slot->count->text);
        }
        return out;
    }

    ScreenBench bench;
};

} // namespace

TEST_F(PrizesDlgTest, CardsComeFirstThenTheAmountsInOrderIntoFourSlots)
{
    struct Case {
        const char* what;
        PrizeRecord prize;
        std::vector<std::string> shown;
    };
    PrizeRecord cardsAndPoints;
    cardsAndPoints.cards = {"barrage", "triage"};
    cardsAndPoints.points = 100;
    PrizeRecord fiveCards;
    // One card more than there are slots, so "sabotage" is the one dropped.
    fiveCards.cards = {"barrage", "triage", "warChest", "skyhook", "sabotage"};
    PrizeRecord deckSlotsOnly;
    // Deck slots alone fill no slot, so all four stay at "none::".
    deckSlotsOnly.deckSlots = 2;
    PrizeRecord everything;
    // Six amounts compete for four slots: packs, pro points, reserve time and the tournament entry
    // fit, while experience and cash are dropped.
    everything.cash = 25;
    everything.xp = 300;
    // This is an identifier and not an amount, so the slot shows a count of 1 and not 77.
    everything.tournamentId = 77;
    everything.reserveTime = 60;
    everything.proPoints = 5;
    everything.packs = 3;
    // Covers the end of the order that the record above never reaches. With the earlier amounts at
    // their defaults, these three move up to the first slots, and cash shows with its sign as
    // "25$".
    PrizeRecord lastOnes;
    lastOnes.tournamentId = 77;
    lastOnes.xp = 300;
    lastOnes.cash = 25;
    const Case cases[] = {
        {"two cards and 100 points", cardsAndPoints, {"card BARRAGE", "card TRIAGE", "points:Points:100", "none::"}},
        {"five cards", fiveCards, {"card BARRAGE", "card TRIAGE", "card WAR CHEST", "card SKYHOOK"}},
        {"deck slots only", deckSlotsOnly, {"none::", "none::", "none::", "none::"}},
        {"six amounts", everything,
            {"pack:Packs:3", "proPoints:Pro points:5", "reserveTime:Reserve time:60", "tournament:Tournament entry:1"}},
        {"tournament, experience, cash", lastOnes,
            {"tournament:Tournament entry:1", "xp:Experience:300", "cash:Cash:25$", "none::"}},
    };
    for (const Case& c : cases) {
        // Each case needs a new dialog, since a second fill of the same one would continue after
        // the slots already used.
        const auto dialog = open();
        ASSERT_TRUE(dialog);
        dialog->setPrizes(c.prize, "Won the Spring Cup");
        EXPECT_EQ(dialog->awardedFor->text, "Won the Spring Cup");
        EXPECT_EQ(slots(*dialog), c.shown) << c.what;
        dialog->onCommand(WindowCommandType::click, "close");
        // The closed dialog must be gone before the next case opens its own, and it gets a few
        // frames for that.
        bench.step(5);
        EXPECT_TRUE(bench.shown<PrizesDlg>().empty()) << "close closes the dialog";
    }
}

TEST_F(PrizesDlgTest, ASecondFillContinuesAfterTheSlotsAlreadyUsed)
{
    const auto dialog = open();
    ASSERT_TRUE(dialog);
    PrizeRecord points;
    points.points = 40;
    dialog->setPrizes(points, "first");
    PrizeRecord packs;
    packs.packs = 2;
    // The points keep the first slot and the packs take the second, so slots accumulate over
    // calls. The awarded-for text does not: the later call replaces it.
    dialog->setPrizes(packs, "second");
    EXPECT_EQ(slots(*dialog), (std::vector<std::string>{"points:Points:40", "pack:Packs:2", "none::", "none::"}));
    EXPECT_EQ(dialog->awardedFor->text, "second");
}
