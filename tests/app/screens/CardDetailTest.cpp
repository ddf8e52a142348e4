// The card detail restored from the shipped "ui/deck/cardDetail" of Vantorix.bar: every card of
// the catalogue in it (frame by rarity, texts from the descriptor, picture from the definition),
// the edges of rarity, cost, duration and name with fixture cards, a card without definition,
// and the restore that shows "InfantryHero" only when that card exists.
#include "CardFixtures.h"
#include "app/game/CardDefinition.h"
#include "app/screens/CardDetail.h"
#include "brask/io/PersistableFactory.h"
#include "support/ScreenBench.h"
#include "world/cards/CardCatalogue.h"
#include "world/cards/CardDesc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace vx;
using namespace vx::test;

namespace {

class CardDetailTest : public ::testing::Test {
protected:
    void start(bool withFixtures)
    {
        ScreenBench::Options options;
        options.mode = BenchMode::Local;
        if (withFixtures)
            options.extraMembers = fixtureCardMembers();
        ASSERT_TRUE(bench.start(options)) << bench.failure() << "\n" << bench.trace();
        ASSERT_TRUE(PersistableFactory::instance()->restore(CardDetail::definitionName, detail)) << bench.trace();
        ASSERT_TRUE(detail);
    }

    static std::string text(const std::shared_ptr<TextControl>& control) { return control ? control->text : "?"; }

    // What the detail shows of a card against the card's own descriptor and definition.
    void expectShows(const std::string& code)
    {
        SCOPED_TRACE(code);
        std::shared_ptr<CardDefinition> definition;
        ASSERT_TRUE(CardDefinition::restore(code, definition));
        const auto desc = definition->desc();
        ASSERT_TRUE(desc);
        const std::shared_ptr<WindowVisual>* frames[] = {
            &detail->common, &detail->uncommon, &detail->rare, &detail->ultraRare, &detail->premium};
        const int frame = desc->rarity >= 1 && desc->rarity <= 4 ? desc->rarity : 0;
        ASSERT_TRUE(*frames[frame]);
        EXPECT_EQ(detail->visual, *frames[frame]) << "rarity " << desc->rarity;
        EXPECT_EQ(text(detail->nameText), CardDetail::capitals(desc->cardName));
        EXPECT_EQ(text(detail->costText), std::to_string(desc->cost) + "g");
        EXPECT_EQ(text(detail->descText), desc->cardDesc);
        EXPECT_EQ(text(detail->durationText), desc->durationText());
        // The picture is the definition's own (each restore makes a new copy of it).
        const auto picture = std::dynamic_pointer_cast<WindowTexture>(detail->image->visual);
        ASSERT_TRUE(picture && definition->image);
        EXPECT_EQ(picture->texture, definition->image->texture);
        EXPECT_EQ(picture->position, definition->image->position);
    }

    ScreenBench bench;
    std::shared_ptr<CardDetail> detail;
};

TEST_F(CardDetailTest, EveryCardOfTheCatalogueShowsItsFrameTextsAndPicture)
{
    start(false);
    std::shared_ptr<CardCatalogue> catalogue;
    ASSERT_TRUE(PersistableFactory::instance()->restore("cards/catalogue", catalogue) && catalogue);
    ASSERT_EQ(catalogue->cards.size(), 35u);
    for (const std::string& code : catalogue->cards) {
        EXPECT_TRUE(detail->setCard(code)) << code;
        expectShows(code);
    }
    // The shipped texts and the frames are all there, each frame its own visual.
    for (const auto& part : {detail->common, detail->uncommon, detail->rare, detail->ultraRare, detail->premium})
        EXPECT_TRUE(part);
    EXPECT_NE(detail->common, detail->premium);
}

TEST_F(CardDetailTest, TheTextsFollowTheDescriptorAtTheirEdges)
{
    start(true);
    struct Case {
        const char* code;
        const char* name;
        const char* cost;
        const char* duration;
        std::shared_ptr<WindowVisual> CardDetail::*frame;
    };
    const Case cases[] = {
        {"InfantryHero", "INFANTRY HERO", "150g", "Duration: 1 turn", &CardDetail::ultraRare},
        {"fxCommon", "PLAIN 7-CARD", "0g", "Permanent", &CardDetail::common},
        {"fxUncommon", "ÜNïCODE NAME", "5g", "Permanent", &CardDetail::uncommon},
        {"fxRare", "RARE ONE", "40g", "Duration: 3 turns", &CardDetail::rare},
        {"fxPremium", "PREMIUM", "999g", "Duration: 2 turns", &CardDetail::premium},
        {"fxOdd", "ODD RARITY", "10g", "Duration: 1 turn", &CardDetail::common},
        {"fxNegative", "NEGATIVE RARITY", "10g", "Duration: 1 turn", &CardDetail::common},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(detail->setCard(c.code)) << bench.trace();
        EXPECT_EQ(detail->nameText->text, c.name);
        EXPECT_EQ(detail->costText->text, c.cost);
        EXPECT_EQ(detail->durationText->text, c.duration);
        EXPECT_EQ(detail->visual, (*detail).*c.frame);
        const auto card = std::find_if(fixtureCards().begin(), fixtureCards().end(),
            [&](const FixtureCard& f) { return f.code == c.code; });
        EXPECT_EQ(detail->descText->text, card->description) << "unchanged, case and all";
        expectShows(c.code);
    }
}

TEST_F(CardDetailTest, ACardWithoutDefinitionKeepsTheShownCard)
{
    start(false);
    ASSERT_TRUE(detail->setCard("barrage"));
    const auto frame = detail->visual;
    const auto picture = detail->image->visual;
    for (const char* missing : {"noSuchCard", "", "../cards/barrage", "barrage/x"}) {
        SCOPED_TRACE(missing);
        EXPECT_FALSE(detail->setCard(missing));
        EXPECT_EQ(detail->nameText->text, "BARRAGE");
        EXPECT_EQ(detail->costText->text, "60g");
        EXPECT_EQ(detail->visual, frame);
        EXPECT_EQ(detail->image->visual, picture);
    }
}

TEST_F(CardDetailTest, ARestoredDetailWithoutInfantryHeroKeepsItsOwnTextsAndOpensNothing)
{
    // The shipped catalogue has no InfantryHero: the texts of the definition stay.
    start(false);
    EXPECT_EQ(detail->nameText->text, "");
    EXPECT_EQ(detail->costText->text, "");
    EXPECT_EQ(detail->visual, nullptr);
    EXPECT_TRUE(detail->postedEvents.empty()) << "no open at restore";
    EXPECT_EQ(bench.trace().find("file not found for defined object cards/InfantryHero"), std::string::npos)
        << "a card that does not ship is not looked for";
    for (const auto& child : {std::static_pointer_cast<Window>(detail->nameText),
             std::static_pointer_cast<Window>(detail->costText), std::static_pointer_cast<Window>(detail->durationText),
             std::static_pointer_cast<Window>(detail->descText), detail->image})
        EXPECT_EQ(child->getParent(), detail.get()) << child->name;
}

TEST_F(CardDetailTest, ARestoredDetailShowsInfantryHeroWhenItExists)
{
    start(true);
    EXPECT_EQ(detail->nameText->text, "INFANTRY HERO");
    EXPECT_EQ(detail->visual, detail->ultraRare);
    EXPECT_TRUE(detail->postedEvents.empty()) << "no open at restore";
}

TEST_F(CardDetailTest, ADetailMissingOneOfItsPartsIsRefused)
{
    start(false);
    std::shared_ptr<CardDetail> partial = std::make_shared<CardDetail>();
    partial->nameText = detail->nameText;
    EXPECT_FALSE(partial->onRestored());
    EXPECT_NE(bench.trace().find("has no costText"), std::string::npos);
}

} // namespace
