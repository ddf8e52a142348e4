/*
 * Loads the whole bundled card set through the same factory the game uses and checks that it is
 * complete and consistent. The unit table is registered first, because descriptors refer to its
 * units; then the catalogue is restored and each code in it leads to one descriptor. Rules for all
 * cards are checked first, then those of the descriptor's own kind. At the end the catalogue is
 * compared with the files in the folder, and the shared singletons are set back.
 */
#include "world/cards/AirliftDesc.h"
#include "world/cards/ArtilleryDesc.h"
#include "world/cards/BuffDesc.h"
#include "world/cards/CaptureDesc.h"
#include "world/cards/CardCatalogue.h"
#include "world/cards/CardDesc.h"
#include "world/cards/HealDesc.h"
#include "world/cards/ReplaceDesc.h"
#include "world/cards/SummonDesc.h"
#include "world/cards/TrainingDesc.h"
#include "world/cards/TransportDesc.h"

#include "brask/io/ArchiveManager.h"
#include "support/PlatformGuard.h"
#include "world/DefinedUnitFactory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

// Our card set as the game finds it: the catalogue and every descriptor through the definitions
// folder of the bundled data.
TEST(CardDataTest, EveryBundledCardLoads)
{
    vx::test::PlatformGuard guard;
    const char* sourceDir = std::getenv("VX_SOURCE_DIR");
    // Stops here if the variable is not set, because a std::string must not be built from a null
    // pointer.
    ASSERT_NE(sourceDir, nullptr);
    const std::string dataRoot = std::string(sourceDir) + "/data";
    auto* archives = vx::ArchiveManager::instance();
    archives->setDataRoot(dataRoot);
    // An empty archive replaces whatever the shared manager held before, so the cards come from
    // the data folder.
    archives->archive() = vx::BarArchive();
    // Descriptors name units of the bundled unit table.
    auto unitTable = std::make_shared<vx::DefinedUnitFactory>();
    ASSERT_TRUE(unitTable->loadTables("units.txt")) << guard.debugOutput().text();
    vx::PersistableFactory::instance()->addDefinedFactory(unitTable);

    std::shared_ptr<vx::CardCatalogue> catalogue;
    ASSERT_TRUE(vx::PersistableFactory::instance()->restore("cards/catalogue", catalogue))
        << guard.debugOutput().text();

    std::map<std::string, int> perKind;
    std::set<std::string> categories;
    std::set<std::string> names;
    for (const std::string& code : catalogue->cards) {
        SCOPED_TRACE(code);
        std::shared_ptr<vx::CardDesc> desc;
        ASSERT_TRUE(vx::CardDesc::restore(code, desc));
        ++perKind[desc->getClassName()];
        categories.insert(desc->category);
        // insert reports false in second when the name is already in the set, which is how a
        // duplicate shows.
        EXPECT_TRUE(names.insert(desc->cardName).second) << "two cards named " << desc->cardName;
        EXPECT_FALSE(desc->cardDesc.empty());
        EXPECT_GT(desc->cost, 0);
        EXPECT_GE(desc->rarity, 0);
        EXPECT_LE(desc->rarity, 4);
        // Each cast gives null unless the descriptor is of that kind, so a card passes through the
        // checks of its own kind only. They look for cards that would load but could do nothing,
        // such as an airlift that accepts no unit type.
        if (auto buff = std::dynamic_pointer_cast<vx::BuffDesc>(desc)) {
            EXPECT_FALSE(buff->buffs.empty());
            EXPECT_GE(buff->count, 1);
        }
        if (auto airlift = std::dynamic_pointer_cast<vx::AirliftDesc>(desc)) {
            EXPECT_GE(airlift->count, 1);
            EXPECT_TRUE(airlift->air || airlift->ground || airlift->infantry);
        }
        if (auto capture = std::dynamic_pointer_cast<vx::CaptureDesc>(desc)) {
            EXPECT_TRUE(capture->mercenary);
        }
        if (auto heal = std::dynamic_pointer_cast<vx::HealDesc>(desc)) {
            EXPECT_TRUE(heal->air || heal->ground || heal->infantry || heal->buildings);
        }
        if (auto replace = std::dynamic_pointer_cast<vx::ReplaceDesc>(desc)) {
            // ASSERT rather than EXPECT, as the hero check below reads through this pointer.
            ASSERT_TRUE(replace->unit);
            EXPECT_TRUE(replace->air || replace->ground || replace->infantry || replace->buildings);
            EXPECT_EQ(replace->hero, replace->unit->hero);
        }
        if (auto summon = std::dynamic_pointer_cast<vx::SummonDesc>(desc)) {
            EXPECT_FALSE(summon->units.empty());
            for (const auto& unit : summon->units)
                EXPECT_TRUE(unit);
            // Both sides must agree: a summoned unit with a time to live has to be transitory, and
            // one without must not be.
            EXPECT_EQ(summon->transitory, summon->timeToLive > 0);
        }
        if (auto training = std::dynamic_pointer_cast<vx::TrainingDesc>(desc)) {
            EXPECT_GE(training->count, 1);
            EXPECT_GE(training->kills, 1);
            EXPECT_TRUE(training->air || training->ground || training->infantry || training->buildings);
        }
        if (auto transport = std::dynamic_pointer_cast<vx::TransportDesc>(desc)) {
            EXPECT_TRUE(transport->transport);
        }
    }
    // Misspelt keys are skipped with a trace line: the bundled data has none.
    EXPECT_EQ(guard.debugOutput().text(), "");

    // A kind that never occurred is created by the lookup with a count of 0 and so fails the
    // minimum of 3.
    for (const char* kind : {"AirliftDesc", "ArtilleryDesc", "BuffDesc", "CaptureDesc", "HealDesc", "ReplaceDesc",
                             "SummonDesc", "TrainingDesc", "TransportDesc"})
        EXPECT_GE(perKind[kind], 3) << kind;
    // The set holds each category once, so equal sizes mean that as many different categories are
    // in use as the game lists.
    EXPECT_EQ(categories.size(), vx::CardDesc::categories.size());

    // Every descriptor file is in the catalogue, and the catalogue names each card once.
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dataRoot + "/definitions/cards")) {
        const std::string stem = entry.path().stem().string();
        // The code is the file name without its ending: "liftDesc" would give "lift". A file
        // called just "Desc" has no code and is passed over.
        if (stem.size() > 4 && stem.ends_with("Desc"))
            files.insert(stem.substr(0, stem.size() - 4));
    }
    EXPECT_EQ(files, std::set<std::string>(catalogue->cards.begin(), catalogue->cards.end()));
    // Turning the catalogue into a set above hides repeated codes. With a, b and b the sets would
    // still match, but the sizes would be 2 and 3.
    EXPECT_EQ(files.size(), catalogue->cards.size());

    // The factory and the archive manager outlive this test, so the unit table and the data root
    // are taken back for the tests that follow.
    vx::PersistableFactory::instance()->clearDefinedFactories();
    archives->setDataRoot(".");
}
