/*
 * Checks card descriptors as data: which texts are accepted, what is computed from their values,
 * and what comes out when they are written again. Most texts go through readDesc, which hands a
 * reader to the shared PersistableFactory and yields null on refusal, so a test sees acceptance or
 * rejection as a plain pointer check. Arithmetic and display tests build descriptors directly
 * instead, and need no document. The lookup fixture at the end adds the step from a card code to a
 * definition file, and for that it has to redirect the ArchiveManager singleton and put it back
 * afterwards.
 */
#include "world/cards/ArtilleryDesc.h"
#include "world/cards/BuffDesc.h"
#include "world/cards/CaptureDesc.h"
#include "world/cards/CardCatalogue.h"
#include "world/cards/CardDesc.h"
#include "world/cards/HealDesc.h"

#include "brask/io/ArchiveManager.h"
#include "support/PlatformGuard.h"
#include "support/TempDir.h"
#include "world/ArmorBuff.h"
#include "world/BuffContainer.h"
#include "world/TextForms.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A descriptor read from a document as the factory reads definitions.
template <class D>
std::shared_ptr<D> readDesc(const std::string& document)
{
    // An unreadable document and a refused object both end as null, so a test that expects a
    // refusal needs an otherwise valid text to prove its point.
    auto reader = vx::test::readerOf(document);
    std::shared_ptr<D> desc;
    if (!reader || !vx::PersistableFactory::instance()->readObject(*reader, desc))
        return nullptr;
    return desc;
}

// Only the category varies. It is written in quotes so that an empty name or one with a leading or
// trailing space reaches the check unchanged.
std::string healText(const std::string& category)
{
    return "A0 object HealDesc { percentage = false; value = 5; cardName = Mend; cost = 10; category = \"" + category +
           "\"; }";
}

} // namespace

TEST(CardDescTest, OnlyTheElevenCategoriesRestore)
{
    // The guard collects debug output for the whole test, which lets the last line still find the
    // message of the first rejected name.
    vx::test::PlatformGuard guard;
    for (std::string_view category : vx::CardDesc::categories) {
        SCOPED_TRACE(category);
        auto desc = readDesc<vx::HealDesc>(healText(std::string(category)));
        ASSERT_TRUE(desc) << guard.debugOutput().text();
        EXPECT_EQ(desc->category, category);
    }
    // Exact, case-sensitive names; a descriptor without a category is invalid too.
    for (const char* category : {"Heal", "", "heals", " heal", "special "}) {
        SCOPED_TRACE(category);
        EXPECT_FALSE(readDesc<vx::HealDesc>(healText(category)));
    }
    EXPECT_FALSE(readDesc<vx::CaptureDesc>("A0 object CaptureDesc { mercenary = true; cost = 5; }"));
    EXPECT_NE(guard.debugOutput().text().find("invalid card category Heal"), std::string::npos);
}

TEST(CardDescTest, ArtilleryRangeMustNotBeUpsideDown)
{
    vx::test::PlatformGuard guard;
    const auto artillery = [](int high, int low) {
        return readDesc<vx::ArtilleryDesc>("A0 object ArtilleryDesc { high = " + std::to_string(high) + "; low = " +
                                           std::to_string(low) + "; collateral = 0.5; category = damageArmor; }");
    };
    // Equal bounds are valid and mean a fixed damage; only high below low is refused.
    auto equal = artillery(10, 10);
    ASSERT_TRUE(equal);
    EXPECT_EQ(equal->high, 10);
    EXPECT_FLOAT_EQ(equal->collateral, 0.5f);
    EXPECT_TRUE(artillery(10, -5));
    EXPECT_FALSE(artillery(9, 10));
    // The bounds have to be compared, not subtracted: -2147483647 - 2147483647 wraps to 2 in 32
    // bits and would look like a valid range.
    EXPECT_FALSE(artillery(-2147483647, 2147483647));
    // The category check still applies to the artillery descriptor.
    EXPECT_FALSE(readDesc<vx::ArtilleryDesc>("A0 object ArtilleryDesc { high = 2; low = 1; }"));
}

TEST(CardDescTest, ArtilleryDrawsAndDamagesInSinglePrecision)
{
    vx::ArtilleryDesc desc;
    desc.low = 20;
    desc.high = 40;
    // The draw first advances the state to 1 * 69069 + 5 = 69074, then reduces it to the 40 - 20 +
    // 1 = 21 possible values: 20 + 5 = 25. Both bounds can therefore be drawn.
    uint32_t random = 1;
    EXPECT_EQ(desc.drawBase(random), 25); // 69074 mod 21 = 5
    EXPECT_EQ(random, 69074u);
    desc.low = desc.high = 10;
    EXPECT_EQ(desc.drawBase(random), 10);
    EXPECT_EQ(random, 69074u * 69069u + 5u); // a fixed range still draws
    // The full range holds 2^32 values, a count that wraps to zero in 32 bits and cannot serve as
    // a 32-bit divisor. From state 0 the next state is 5, hence INT32_MIN + 5.
    desc.low = INT32_MIN;
    desc.high = INT32_MAX;
    random = 0;
    EXPECT_EQ(desc.drawBase(random), INT32_MIN + 5);

    struct Case {
        std::vector<float> armor;
        int base;
        int damage;
    };
    // Armor values combine as a product of what each lets through: 0.5 and 0.2 leave 0.5 * 0.8 =
    // 0.4, so 10 becomes 4, where adding them would give 3. Negative armor raises the damage.
    // INT32_MAX rounds up to 2^31 as a float, which no int can hold, so the result has to be
    // limited before it is converted.
    const Case cases[] = {
        {{}, 10, 10},
        {{0.5f, 0.2f}, 10, 4},
        {{0.5f}, 7, 4},   // 3.5 + 0.5
        {{0.55f}, 7, 3},  // 3.15 + 0.5
        {{-0.5f}, 10, 15},
        {{}, INT32_MAX, INT32_MAX},
    };
    for (const Case& c : cases) {
        // A new container for each case, since armor left from the previous one would multiply
        // into the next factor.
        vx::BuffContainer buffs;
        for (float a : c.armor) {
            auto buff = std::make_shared<vx::ArmorBuff>();
            buff->percentage = a;
            buffs.add(buff);
        }
        EXPECT_EQ(vx::ArtilleryDesc::directDamage(c.base, buffs.armorFactor()), c.damage) << c.base;
    }
    desc.collateral = 0.25f;
    EXPECT_EQ(desc.collateralDamage(10), 3); // 2.5 + 0.5
    // With no collateral only the rounding term 0.5 remains, and it truncates to 0.
    desc.collateral = 0.0f;
    EXPECT_EQ(desc.collateralDamage(10), 0);
}

TEST(CardDescTest, DisplayTexts)
{
    vx::HealDesc desc;
    struct DurationCase {
        int duration;
        const char* text;
    };
    // Zero and negative durations both read as permanent, and one turn takes the singular.
    for (const DurationCase& c : {DurationCase{-1, "Permanent"}, DurationCase{0, "Permanent"},
                                   DurationCase{1, "Duration: 1 turn"}, DurationCase{2, "Duration: 2 turns"}}) {
        desc.duration = c.duration;
        EXPECT_EQ(desc.durationText(), c.text);
    }
    struct RarityCase {
        int rarity;
        const char* name;
    };
    // Rarities outside 0 to 4 fall back to the first name instead of failing, on both sides of the
    // range.
    for (const RarityCase& c : {RarityCase{0, "common"}, RarityCase{1, "uncommon"}, RarityCase{2, "rare"},
                                 RarityCase{3, "ultraRare"}, RarityCase{4, "premium"}, RarityCase{5, "common"},
                                 RarityCase{7, "common"}, RarityCase{-1, "common"}}) {
        desc.rarity = c.rarity;
        EXPECT_EQ(desc.rarityName(), c.name) << c.rarity;
    }
    desc.cost = 125;
    EXPECT_EQ(desc.costText(), "125g");
    // A card may be in a deck three times, a hero card once.
    EXPECT_EQ(desc.deckLimit(), 3);
    desc.hero = true;
    EXPECT_EQ(desc.deckLimit(), 1);
}

TEST(CardDescTest, BuffDescriptorHeroKeyPicksHeroesAndNeverMakesAHeroCard)
{
    vx::test::PlatformGuard guard;
    auto desc = readDesc<vx::BuffDesc>(
        "A0 object BuffDesc { buffs = array { object ArmorBuff { percentage = 0.5; } object ArmorBuff { percentage = "
        "0.25; } } hero = true; category = buffedUnits; }");
    ASSERT_TRUE(desc) << guard.debugOutput().text();
    // The descriptor's single hero key lands in heroUnits, the choice of target units, and leaves
    // the card-level hero flag untouched.
    EXPECT_TRUE(desc->heroUnits);
    EXPECT_FALSE(desc->hero);
    // The document names neither count nor marked, so these two lines pin their defaults.
    EXPECT_EQ(desc->count, 1);
    EXPECT_TRUE(desc->marked);
    ASSERT_EQ(desc->buffs.size(), 2u);
    EXPECT_FLOAT_EQ(desc->buffs[1]->armorModifier(), 0.25f);

    // Both keys are written, its own first; read back, the card-level flag stays false.
    desc->hero = true;
    const std::string text = vx::test::documentOf(*desc);
    // The leading tab ties the match to the start of an indented key, and searching again from own
    // + 1 finds the second key instead of the same one.
    const size_t own = text.find("\thero = true;");
    const size_t base = text.find("\thero = true;", own + 1);
    ASSERT_NE(own, std::string::npos) << text;
    EXPECT_NE(base, std::string::npos) << text;
    // Since marked belongs to the buff descriptor's own keys, its place before the second hero key
    // shows that this second one is written with the general card keys.
    EXPECT_LT(text.find("marked"), base);
    auto back = readDesc<vx::BuffDesc>(text);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->heroUnits);
    EXPECT_FALSE(back->hero);

    // Copies share the buff objects.
    vx::BuffDesc copy(*desc);
    // Because the pointers are equal, a change made to a buff through one descriptor shows in its
    // copies too.
    EXPECT_EQ(copy.buffs[0].get(), desc->buffs[0].get());
}

TEST(CardDescTest, KindKeysComeBeforeTheDescriptorKeys)
{
    vx::HealDesc desc;
    desc.percentage = true;
    desc.value = 25;
    desc.buff = std::make_shared<vx::ArmorBuff>();
    desc.cardName = "Triage";
    desc.cost = 70;
    desc.category = "heal";
    const std::string text = vx::test::documentOf(desc);
    // Each search starts where the previous key was found, so a key that is present but too early
    // counts as missing. Other keys in between would not fail the test.
    size_t at = 0;
    for (const char* key : {"percentage =", "count =", "value =", "air =", "ground =", "infantry =", "buildings =",
                            "buff = object ArmorBuff", "cardName =", "cardDesc =", "duration =", "cost =", "hero =",
                            "rarity =", "category ="}) {
        const size_t found = text.find(key, at);
        ASSERT_NE(found, std::string::npos) << key << "\n" << text;
        at = found;
    }
}

TEST(CardDescTest, HealAmountsInSinglePrecision)
{
    struct Case {
        bool percentage;
        int value;
        int hitpoints;
        int amount;
    };
    // A percentage is taken of the hitpoints passed in, while a fixed value is returned as it is,
    // including the marker -1. The last row would give about 4.6e16 and is held at the largest
    // int.
    const Case cases[] = {
        {true, 25, 90, 22},   // 22.5 truncates
        {true, 29, 100, 29},  // 28 in double precision
        {true, 100, 80, 80},
        {false, 50, 90, 50},  // the cap at full health is the unit's business
        {false, -1, 90, -1},  // heal to full
        {true, 2147483647, 2147483647, 2147483647},
    };
    for (const Case& c : cases) {
        vx::HealDesc desc;
        desc.percentage = c.percentage;
        desc.value = c.value;
        EXPECT_EQ(desc.amountFor(c.hitpoints), c.amount) << c.value << " of " << c.hitpoints;
    }
}

TEST(CardDescTest, CatalogueListsCodesAndWritesNothingWhenEmpty)
{
    vx::test::PlatformGuard guard;
    vx::CardCatalogue empty;
    const std::string emptyText = vx::test::documentOf(empty);
    EXPECT_EQ(emptyText.find("cards"), std::string::npos) << emptyText;
    auto emptyBack = readDesc<vx::CardCatalogue>(emptyText);
    // A missing cards key is not an error, unlike a missing category: it restores as an empty
    // list.
    ASSERT_TRUE(emptyBack);
    EXPECT_TRUE(emptyBack->cards.empty());

    vx::CardCatalogue catalogue;
    catalogue.cards = {"barrage", "triage"};
    auto back = readDesc<vx::CardCatalogue>(vx::test::documentOf(catalogue));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->cards, catalogue.cards);
    EXPECT_TRUE(back->contains("triage"));
    EXPECT_FALSE(back->contains("Triage"));
}

// Descriptors found by card code through the definitions folder.
class CardLookupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vx::ArchiveManager::instance()->setDataRoot(dir.file("data"));
        // The singleton may still hold an archive from an earlier test; an empty one keeps its
        // entries out of these lookups.
        vx::ArchiveManager::instance()->archive() = vx::BarArchive();
        dir.write("data/definitions/cards/mendDesc.bpf", healText("heal"));
        dir.write("data/definitions/cards/brokenDesc.bpf", healText("Heal"));
        // A valid descriptor one level above the cards folder. If "../secret" were followed it
        // would load, so its refusal has to come from the check of the code.
        dir.write("data/definitions/secretDesc.bpf", healText("heal"));
    }
    // The manager outlives the fixture, and the temporary folder does not.
    void TearDown() override { vx::ArchiveManager::instance()->setDataRoot("."); }

    vx::test::PlatformGuard guard;
    vx::test::TempDir dir;
};

TEST_F(CardLookupTest, CodesNameDescriptorsOfTheirKind)
{
    std::shared_ptr<vx::HealDesc> heal;
    ASSERT_TRUE(vx::CardDesc::restore("mend", heal)) << guard.debugOutput().text();
    EXPECT_EQ(heal->cardName, "Mend");
    EXPECT_EQ(heal->getDefinedName(), "cards/mendDesc");
    // The base type is enough when the caller does not care which kind of card the code names.
    std::shared_ptr<vx::CardDesc> any;
    EXPECT_TRUE(vx::CardDesc::restore("mend", any));

    struct Case {
        const char* code;
        const char* why;
    };
    for (const Case& c : {Case{"broken", "category"}, Case{"missing", "no definition"}, Case{"", "empty code"},
                          Case{"../secret", "leaves the folder"}, Case{"x/../../secret", "leaves the folder"},
                          Case{"sub/mend", "not a plain name"}, Case{"mend%s", "not a plain name"}}) {
        SCOPED_TRACE(c.why);
        // The pointer starts out filled, which shows that a failed restore clears it and leaves no
        // earlier descriptor behind.
        std::shared_ptr<vx::HealDesc> out = heal;
        EXPECT_FALSE(vx::CardDesc::restore(c.code, out)) << c.code;
        EXPECT_FALSE(out);
    }
    // Another kind's class.
    std::shared_ptr<vx::CaptureDesc> capture;
    // The definition itself is valid, but it holds a HealDesc, which does not fit the requested
    // type.
    EXPECT_FALSE(vx::CardDesc::restore("mend", capture));
    EXPECT_FALSE(capture);
    EXPECT_EQ(vx::CardDesc::definitionName("mend"), "cards/mendDesc");
    // A refused code gives an empty definition name.
    EXPECT_EQ(vx::CardDesc::definitionName("../mend"), "");
}
