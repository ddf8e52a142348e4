#include "world/cards/AirliftDesc.h"
#include "world/cards/ArtilleryDesc.h"
#include "world/cards/BuffDesc.h"
#include "world/cards/CaptureDesc.h"
#include "world/cards/CardCatalogue.h"
#include "world/cards/CardDesc.h"
#include "world/cards/HealDesc.h"

#include "brask/io/ArchiveManager.h"
#include "support/PlatformGuard.h"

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
    ASSERT_NE(sourceDir, nullptr);
    const std::string dataRoot = std::string(sourceDir) + "/data";
    auto* archives = vx::ArchiveManager::instance();
    archives->setDataRoot(dataRoot);
    archives->archive() = vx::BarArchive();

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
        EXPECT_TRUE(names.insert(desc->cardName).second) << "two cards named " << desc->cardName;
        EXPECT_FALSE(desc->cardDesc.empty());
        EXPECT_GT(desc->cost, 0);
        EXPECT_GE(desc->rarity, 0);
        EXPECT_LE(desc->rarity, 4);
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
    }
    // Misspelt keys are skipped with a trace line: the bundled data has none.
    EXPECT_EQ(guard.debugOutput().text(), "");

    for (const char* kind : {"AirliftDesc", "ArtilleryDesc", "BuffDesc", "CaptureDesc", "HealDesc"})
        EXPECT_GE(perKind[kind], 3) << kind;
    EXPECT_EQ(categories.size(), vx::CardDesc::categories.size());

    // Every descriptor file is in the catalogue, and the catalogue names each card once.
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dataRoot + "/definitions/cards")) {
        const std::string stem = entry.path().stem().string();
        if (stem.size() > 4 && stem.ends_with("Desc"))
            files.insert(stem.substr(0, stem.size() - 4));
    }
    EXPECT_EQ(files, std::set<std::string>(catalogue->cards.begin(), catalogue->cards.end()));
    EXPECT_EQ(files.size(), catalogue->cards.size());

    archives->setDataRoot(".");
}
