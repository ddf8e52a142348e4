/*
 * Restores card definitions by code from the packed archive and checks that their parts are
 * present and belong together. The archive and the two defined factories are set up first, because
 * restoring a card relies on them. Each card then passes through the same checks, ending with its
 * maker's descriptor being compared with the one restored directly by the card's code. The
 * singletons used here are shared by the whole process, so they are emptied at the end.
 */
#include "support/PackedArchive.h"
#include "app/AppWindowsTest.h"
#include "app/game/CardDefinition.h"
#include "app/game/HealMaker.h"
#include "app/game/ReplaceMaker.h"
#include "app/game/TrainingMaker.h"
#include "app/game/TransportMaker.h"
#include "brask/io/ArchiveManager.h"
#include "brask/io/PersistableFactory.h"
#include "ui/DefinedWindowVisualFactory.h"
#include "world/DefinedUnitFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace vx;

namespace {

// The maker's descriptor and prompt, when the maker is of class M.
template <class M>
bool makerParts(const std::shared_ptr<OrderMaker>& maker, std::shared_ptr<CardDesc>& desc, std::string& prompt)
{
    // A maker of another class gives false and leaves desc and prompt untouched, so calls for
    // several classes can be chained with the same outputs.
    auto typed = std::dynamic_pointer_cast<M>(maker);
    if (!typed)
        return false;
    desc = typed->desc;
    prompt = typed->prompt;
    return true;
}

} // namespace

// The heal, replace, training and transport cards of our card set, as the game restores them from
// the packed archive when a card is played: picture, icon, input with its unit cursor, and a maker
// of the card's kind with a prompt and the card's own descriptor.
TEST(MakerCardDefinitionsTest, EveryHealReplaceTrainingAndTransportCardRestoresFromTheArchive)
{
    test::AppWindows windows;
    ASSERT_TRUE(windows.start());
    ASSERT_TRUE(ArchiveManager::instance()->archive().open(vx::test::packedArchive()));
    auto unitTable = std::make_shared<DefinedUnitFactory>();
    ASSERT_TRUE(unitTable->loadTables("units.txt")) << windows.trace();
    // Registered before the loop, so that names the definitions refer to can be resolved during
    // restore.
    PersistableFactory::instance()->addDefinedFactory(unitTable);
    auto visuals = std::make_shared<DefinedWindowVisualFactory>();
    ASSERT_TRUE(loadWindowVisuals(*visuals, "cards.txt")) << windows.trace();
    PersistableFactory::instance()->addDefinedFactory(visuals);

    const struct {
        const char* code;
        const char* maker;
    } cards[] = {
        {"fieldMedic", "HealMaker"},         {"triage", "HealMaker"},         {"fullRepair", "HealMaker"},
        {"lifeline", "HealMaker"},           {"fieldPromotion", "ReplaceMaker"}, {"heavyRefit", "ReplaceMaker"},
        {"risingStar", "ReplaceMaker"},      {"wingRefit", "ReplaceMaker"},   {"bootCamp", "TrainingMaker"},
        {"veteranDrill", "TrainingMaker"},   {"warCollege", "TrainingMaker"}, {"truckLift", "TransportMaker"},
        {"armoredLift", "TransportMaker"},   {"extraction", "TransportMaker"},
    };
    for (const auto& card : cards) {
        SCOPED_TRACE(card.code);
        std::shared_ptr<CardDefinition> definition;
        ASSERT_TRUE(PersistableFactory::instance()->restore(std::string("cards/") + card.code, definition))
            << windows.trace();
        ASSERT_TRUE(definition);
        ASSERT_TRUE(definition->image && definition->icon);
        // Names are built from the code: triage must have windowvisuals/triageCard as its picture
        // and windowvisuals/triageIcon as its icon.
        EXPECT_EQ(definition->image->getDefinedName(), std::string("windowvisuals/") + card.code + "Card");
        EXPECT_EQ(definition->icon->getDefinedName(), std::string("windowvisuals/") + card.code + "Icon");
        ASSERT_TRUE(definition->input && definition->input->maker);
        ASSERT_TRUE(definition->input->unitCursor);
        EXPECT_TRUE(definition->input->unitCursor->surface()) << definition->input->unitCursor->cursor();
        // Compares the exact class name; the casts in makerParts would also accept a derived
        // class.
        EXPECT_EQ(definition->input->maker->getClassName(), std::string(card.maker));

        std::shared_ptr<CardDesc> desc;
        std::string prompt;
        // The chain stops at the first class that fits, and that call fills desc and prompt.
        ASSERT_TRUE(makerParts<HealMaker>(definition->input->maker, desc, prompt) ||
                    makerParts<ReplaceMaker>(definition->input->maker, desc, prompt) ||
                    makerParts<TrainingMaker>(definition->input->maker, desc, prompt) ||
                    makerParts<TransportMaker>(definition->input->maker, desc, prompt));
        EXPECT_FALSE(prompt.empty());
        std::shared_ptr<CardDesc> own;
        ASSERT_TRUE(CardDesc::restore(card.code, own));
        // Checked separately because makerParts also returns true for a maker whose descriptor is
        // null.
        ASSERT_TRUE(desc);
        // The two descriptors are restored separately, so they are matched by card name and class,
        // not by pointer.
        EXPECT_EQ(desc->cardName, own->cardName);
        EXPECT_EQ(desc->getClassName(), std::string(own->getClassName()));
    }

    // Otherwise later tests in the same process would still find these factories and the open
    // archive.
    PersistableFactory::instance()->clearDefinedFactories();
    ArchiveManager::instance()->archive() = BarArchive();
}
