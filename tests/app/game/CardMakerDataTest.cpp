/*
 * Checks the shipped data of the airlift, artillery, buff and capture cards as stored in the
 * packed archive. The fixture starts a graphics test device, opens the archive and registers the
 * window visuals, all before any definition is restored. One test goes from the catalogue to each
 * card's descriptor and then to its definition, and compares the two through the maker. The other
 * loads the marker visual named by ArtilleryMaker and plays its animation. Archive, factories and
 * graphics libraries are singletons shared with other tests, so the fixture empties them again.
 */
#include "support/PackedArchive.h"
#include "app/game/AirliftMaker.h"
#include "app/game/ArtilleryMaker.h"
#include "app/game/BuffMaker.h"
#include "app/game/CaptureMaker.h"
#include "app/game/CardDefinition.h"
#include "graphics/GraphicsTestDevice.h"
#include "graphics/TextureLibrary.h"
#include "graphics/Visual.h"
#include "graphics/VisualLibrary.h"
#include "brask/io/ArchiveManager.h"
#include "brask/io/BarArchive.h"
#include "brask/io/PersistableFactory.h"
#include "ui/DefinedWindowVisualFactory.h"
#include "world/cards/CardCatalogue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vx {
namespace {

// The packed archive as the game reads it, with the window visuals of its cards.
class PackedCardData : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(graphics.start());
        // Both libraries may still hold objects from an earlier test, made on that test's device,
        // so they are emptied once the new device runs.
        TextureLibrary::instance()->releaseAll();
        VisualLibrary::instance()->clear();
        ASSERT_TRUE(ArchiveManager::instance()->archive().open(vx::test::packedArchive()));
        auto visuals = std::make_shared<DefinedWindowVisualFactory>();
        ASSERT_TRUE(loadWindowVisuals(*visuals, "cards.txt")) << graphics.trace();
        PersistableFactory::instance()->addDefinedFactory(visuals);
    }
    void TearDown() override
    {
        PersistableFactory::instance()->clearDefinedFactories();
        ArchiveManager::instance()->archive() = BarArchive();
        TextureLibrary::instance()->releaseAll();
        VisualLibrary::instance()->clear();
    }

    // The card's maker as class M, with its descriptor restored, or null.
    template <class M>
    std::shared_ptr<M> makerOf(const CardDefinition& definition)
    {
        // The cast also gives null when the maker is empty or of another class, so the
        // ASSERT_TRUE(maker) after each call checks the class as well.
        return definition.input ? std::dynamic_pointer_cast<M>(definition.input->maker) : nullptr;
    }

    test::GraphicsTestDevice graphics;
};

TEST_F(PackedCardData, EveryAirliftArtilleryBuffAndCaptureCardHasItsDefinitionWithMakerPromptsAndPictures)
{
    std::shared_ptr<CardCatalogue> catalogue;
    ASSERT_TRUE(PersistableFactory::instance()->restore("cards/catalogue", catalogue)) << graphics.trace();
    int played = 0;
    for (const std::string& code : catalogue->cards) {
        // Kinds that bring units need the unit table; none of them is played here, and a broken
        // descriptor of these four kinds shows in the count below.
        std::shared_ptr<CardDesc> desc;
        if (!CardDesc::restore(code, desc))
            continue;
        // The kind is taken from the descriptor, not from the maker, so a definition that pairs a
        // card with the wrong maker class fails below.
        const std::string kind = desc->getClassName();
        if (kind != "AirliftDesc" && kind != "ArtilleryDesc" && kind != "BuffDesc" && kind != "CaptureDesc")
            continue;
        ++played;
        std::shared_ptr<CardDefinition> definition;
        ASSERT_TRUE(PersistableFactory::instance()->restore("cards/" + code, definition) && definition)
            << code << graphics.trace();
        EXPECT_TRUE(definition->image) << code;
        EXPECT_TRUE(definition->icon) << code;
        ASSERT_TRUE(definition->input && definition->input->maker) << code;
        // Asked through the base class, so this one check serves all four kinds before the
        // branches look at their own prompts.
        const std::shared_ptr<CardDesc> made = definition->input->maker->getDesc();
        ASSERT_TRUE(made) << code;
        EXPECT_EQ(made->cardName, desc->cardName) << code;
        if (kind == "AirliftDesc") {
            // An airlift has two prompts, one for the unit and one for the hex; the other three
            // kinds have a single one.
            auto maker = makerOf<AirliftMaker>(*definition);
            ASSERT_TRUE(maker) << code;
            EXPECT_FALSE(maker->unitPrompt.empty()) << code;
            EXPECT_FALSE(maker->hexPrompt.empty()) << code;
        } else if (kind == "ArtilleryDesc") {
            auto maker = makerOf<ArtilleryMaker>(*definition);
            ASSERT_TRUE(maker) << code;
            EXPECT_FALSE(maker->prompt.empty()) << code;
        } else if (kind == "BuffDesc") {
            auto maker = makerOf<BuffMaker>(*definition);
            ASSERT_TRUE(maker) << code;
            EXPECT_FALSE(maker->prompt.empty()) << code;
        } else {
            auto maker = makerOf<CaptureMaker>(*definition);
            ASSERT_TRUE(maker) << code;
            EXPECT_FALSE(maker->prompt.empty()) << code;
        }
    }
    // Descriptors that fail to restore were skipped without a message, so only this total reveals
    // a card that dropped out.
    EXPECT_EQ(played, 17);
}

TEST_F(PackedCardData, TheArtilleryMarkerIsAVisualWithAnIdleAnimationThatDrawsSomething)
{
    std::shared_ptr<Visual> marker;
    ASSERT_TRUE(VisualLibrary::instance()->getVisual(ArtilleryMaker::markerVisual, marker)) << graphics.trace();
    ASSERT_TRUE(marker);
    EXPECT_FALSE(marker->drawables().empty());
    // The animation is looked up by its exact name, so it is confirmed to exist before it is
    // played; a failure then tells a missing animation from one that does not start.
    ASSERT_EQ(marker->animations().count("Idle"), 1u);
    EXPECT_TRUE(marker->playAnimation("Idle")) << graphics.trace();
}

} // namespace
} // namespace vx
