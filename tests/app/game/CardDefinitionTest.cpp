/*
 * Checks that card definitions come back from their stored form with picture, icon and input
 * handler. The first test restores a short hand-written definition, writes it out again and clones
 * it. The second walks the catalogue in the packed archive and compares each summon card's
 * definition with the descriptor kept under the same code. Both use the PersistableFactory
 * singleton, so factories for units and window visuals must be registered before the cards that
 * need them are restored, and they are removed after each test.
 */
#include "support/PackedArchive.h"
#include "../AppWindowsTest.h"
#include "app/game/CardDefinition.h"
#include "app/game/SummonMaker.h"
#include "brask/io/ArchiveManager.h"
#include "brask/io/FileInput.h"
#include "brask/io/PersistableFactory.h"
#include "brask/io/StringInput.h"
#include "ui/DefinedWindowVisualFactory.h"
#include "support/Persistence.h"
#include "world/DefinedUnitFactory.h"
#include "world/cards/CardCatalogue.h"
#include "world/cards/SummonDesc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace vx;
using namespace vx::test;

namespace {

class CardDefinitionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(windows.start());
        windows.data.copyBundled("cursors");
    }
    // The singleton outlives the fixture, so factories added by one test would otherwise still
    // answer in the next. TearDown also runs when an ASSERT ends the test body early.
    void TearDown() override { PersistableFactory::instance()->clearDefinedFactories(); }

    AppWindows windows;
};

} // namespace

TEST_F(CardDefinitionTest, PictureIconAndInputRestoreAndCopiesShareThem)
{
    const auto definition = objectFromText<CardDefinition>(R"(object CardDefinition {
    input = object OrderInputHandler {
        maker = object SummonMaker { prompt = "place &n"; }
        hexCursor = object Cursor2D { hotspot = vec2i(15, 15); cursor = "cursorhex.bmp"; }
    }
    icon = object WindowTexture { texture = "icon.png"; }
    image = object WindowTexture { texture = "image.png"; }
}
)");
    ASSERT_TRUE(definition) << windows.trace();
    ASSERT_TRUE(definition->image && definition->icon && definition->input);
    EXPECT_EQ(definition->image->texture, "image.png");
    EXPECT_EQ(definition->icon->texture, "icon.png");
    const auto maker = std::dynamic_pointer_cast<SummonMaker>(definition->input->maker);
    ASSERT_TRUE(maker);
    EXPECT_EQ(maker->prompt, "place &n");
    ASSERT_TRUE(definition->input->hexCursor);
    EXPECT_EQ(definition->input->hexCursor->hotspot(), (Vector2i{15, 15}));
    EXPECT_FALSE(definition->input->unitCursor);

    // Written in the binder's order: picture, icon, input.
    const std::string text = documentOf(*definition);
    const size_t image = text.find("image = ");
    const size_t icon = text.find("icon = ");
    const size_t input = text.find("input = ");
    // npos is the largest size_t, so this check and the two comparisons below also prove that
    // picture and icon were found: a missing one could not be less than its successor.
    ASSERT_NE(input, std::string::npos) << text;
    EXPECT_LT(image, icon);
    EXPECT_LT(icon, input);

    const auto copy = std::dynamic_pointer_cast<CardDefinition>(std::shared_ptr<Persistable>(definition->clone()));
    ASSERT_TRUE(copy);
    // Comparing shared_ptrs compares addresses, so equal copies of the three objects would not
    // pass.
    EXPECT_EQ(copy->image, definition->image);
    EXPECT_EQ(copy->icon, definition->icon);
    EXPECT_EQ(copy->input, definition->input);

    // A definition without any of them restores empty pointers.
    windows.data.write("definitions/cards/bare.bpf", "A0\nobject CardDefinition { }");
    std::shared_ptr<CardDefinition> bare;
    ASSERT_TRUE(PersistableFactory::instance()->restore("cards/bare", bare));
    EXPECT_FALSE(bare->image || bare->icon || bare->input);
}

TEST_F(CardDefinitionTest, EverySummonCardOfTheCatalogueRestoresFromThePackedArchive)
{
    ASSERT_TRUE(ArchiveManager::instance()->archive().open(vx::test::packedArchive()));
    const char* source = std::getenv("VX_SOURCE_DIR");
    auto units = std::make_shared<DefinedUnitFactory>();
    // Without VX_SOURCE_DIR the path becomes ./data/units.txt, which needs the test to run from
    // the source root.
    ASSERT_TRUE(units->loadTables(std::make_shared<FileInput>(std::string(source ? source : ".") + "/data/units.txt")));
    PersistableFactory::instance()->addDefinedFactory(units);
    auto visuals = std::make_shared<DefinedWindowVisualFactory>();
    ASSERT_TRUE(loadWindowVisuals(*visuals, "cards.txt")) << windows.trace();
    PersistableFactory::instance()->addDefinedFactory(visuals);

    std::shared_ptr<CardCatalogue> catalogue;
    ASSERT_TRUE(PersistableFactory::instance()->restore("cards/catalogue", catalogue)) << windows.trace();
    int summons = 0;
    for (const std::string& code : catalogue->cards) {
        std::shared_ptr<SummonDesc> desc;
        // The type of desc does the filtering: a code whose descriptor does not restore as a
        // SummonDesc is skipped. A broken summon card would be skipped just as quietly, which is
        // why the total is checked at the end.
        if (!CardDesc::restore(code, desc))
            continue;
        SCOPED_TRACE(code);
        ++summons;
        std::shared_ptr<CardDefinition> definition;
        ASSERT_TRUE(PersistableFactory::instance()->restore("cards/" + code, definition)) << windows.trace();
        ASSERT_TRUE(definition->image && definition->icon && definition->input);
        // The visual names are built from the card code: a code abc needs windowvisuals/abcCard
        // and windowvisuals/abcIcon.
        EXPECT_EQ(definition->image->getDefinedName(), "windowvisuals/" + code + "Card");
        EXPECT_EQ(definition->icon->getDefinedName(), "windowvisuals/" + code + "Icon");
        const auto maker = std::dynamic_pointer_cast<SummonMaker>(definition->input->maker);
        ASSERT_TRUE(maker);
        ASSERT_TRUE(maker->desc);
        EXPECT_EQ(maker->desc->cardName, desc->cardName);
        EXPECT_EQ(maker->desc->units.size(), desc->units.size());
        // The handler asks for the descriptor through getDesc(), which must hand out the maker's
        // own object.
        EXPECT_EQ(maker->getDesc(), maker->desc);
        EXPECT_NE(maker->prompt.find("&n"), std::string::npos);
        ASSERT_TRUE(definition->input->hexCursor);
        EXPECT_TRUE(definition->input->hexCursor->surface()) << definition->input->hexCursor->cursor();
        ASSERT_TRUE(definition->input->unitCursor);
        EXPECT_TRUE(definition->input->unitCursor->surface());
    }
    // The archive belongs to a singleton too, so an empty one replaces it for the tests that
    // follow.
    ArchiveManager::instance()->archive() = BarArchive();
    EXPECT_EQ(summons, 4);
}
