#include "OfflineFixture.h"

#include "offline/DefinitionTexts.h"

#include "brask/io/ArchiveManager.h"
#include "brask/io/PersistableFactory.h"
#include "support/TempDir.h"
#include "world/cards/BuffDesc.h"
#include "world/cards/CardCatalogue.h"
#include "world/cards/CardDesc.h"

#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

using vx::CardDesc;
using vx::DefinitionTexts;

namespace {

class DefinitionTextsTest : public vx::test::OfflineFixture {
protected:
    static std::shared_ptr<CardDesc> describe(const std::string& code)
    {
        std::shared_ptr<CardDesc> desc;
        EXPECT_TRUE(CardDesc::restore(code, desc)) << code;
        return desc;
    }
};

// Every card of the catalogue is described from the texts as from its file, each file read once
// however often the card is described.
TEST_F(DefinitionTextsTest, CardsAreDescribedAsFromTheirFilesReadingEachFileOnce)
{
    std::shared_ptr<vx::CardCatalogue> catalogue;
    ASSERT_TRUE(vx::PersistableFactory::instance()->restore("cards/catalogue", catalogue) && catalogue);
    ASSERT_FALSE(catalogue->cards.empty());
    const std::set<std::string> codes(catalogue->cards.begin(), catalogue->cards.end());
    auto texts = std::make_shared<DefinitionTexts>("cards/");
    for (int round = 0; round < 2; ++round) {
        for (const std::string& code : codes) {
            SCOPED_TRACE(code);
            const std::shared_ptr<CardDesc> file = describe(code);
            std::shared_ptr<CardDesc> served;
            {
                const DefinitionTexts::Use use(texts);
                served = describe(code);
            }
            ASSERT_TRUE(file && served);
            EXPECT_NE(file, served);
            EXPECT_STREQ(served->getClassName(), file->getClassName());
            EXPECT_EQ(served->getDefinedName(), file->getDefinedName());
            EXPECT_EQ(served->cardName, file->cardName);
            EXPECT_EQ(served->cardDesc, file->cardDesc);
            EXPECT_EQ(served->cost, file->cost);
            EXPECT_EQ(served->duration, file->duration);
            EXPECT_EQ(served->hero, file->hero);
            EXPECT_EQ(served->rarity, file->rarity);
            EXPECT_EQ(served->category, file->category);
            EXPECT_EQ(vx::DocumentText::write(*served), vx::DocumentText::write(*file));
            if (const auto* buff = dynamic_cast<const vx::BuffDesc*>(file.get())) {
                const auto* servedBuff = dynamic_cast<const vx::BuffDesc*>(served.get());
                ASSERT_NE(servedBuff, nullptr);
                ASSERT_EQ(servedBuff->buffs.size(), buff->buffs.size());
                for (size_t i = 0; i < buff->buffs.size(); ++i) {
                    // Objects of their own, as a reading of the file makes them.
                    EXPECT_NE(servedBuff->buffs[i], buff->buffs[i]);
                    EXPECT_EQ(vx::DocumentText::write(*servedBuff->buffs[i]), vx::DocumentText::write(*buff->buffs[i]));
                }
            }
        }
        EXPECT_EQ(texts->filesRead(), codes.size());
    }
    // Other definitions are not the texts' to serve.
    std::string className;
    EXPECT_FALSE(texts->canCreate("units/infantry", className));
}

// The texts serve while a use of them lives, and the texts of one game are not another's: a file
// changed after the first reading is read as it is now by new texts and once the use has ended.
TEST_F(DefinitionTextsTest, TextsServeOnlyWhileInUseAndOnlyTheirOwnReadings)
{
    std::ifstream in(dataDir + "/definitions/cards/warCryDesc.bpf");
    std::stringstream original;
    original << in.rdbuf();
    const std::string text = original.str();
    const std::string cost = "cost = ";
    const size_t at = text.find(cost);
    ASSERT_NE(at, std::string::npos);
    vx::test::TempDir data;
    const auto writeCost = [&](int32_t value) {
        const size_t end = text.find(';', at);
        data.write("definitions/cards/warCryDesc.bpf",
                   text.substr(0, at) + cost + std::to_string(value) + text.substr(end));
    };
    writeCost(40);
    vx::ArchiveManager::instance()->setDataRoot(data.path().string());

    auto texts = std::make_shared<DefinitionTexts>("cards/");
    {
        const DefinitionTexts::Use use(texts);
        EXPECT_EQ(describe("warCry")->cost, 40);
        writeCost(55);
        EXPECT_EQ(describe("warCry")->cost, 40) << "read once for the texts' game";
    }
    EXPECT_EQ(describe("warCry")->cost, 55) << "the file itself once the use has ended";
    {
        const DefinitionTexts::Use use(std::make_shared<DefinitionTexts>("cards/"));
        EXPECT_EQ(describe("warCry")->cost, 55) << "new texts read the file as it is";
    }
    {
        const DefinitionTexts::Use use(texts);
        EXPECT_EQ(describe("warCry")->cost, 40);
    }
    EXPECT_EQ(texts->filesRead(), 1u);

    // A file the texts cannot serve as its own reading would is left to that reading.
    data.write("definitions/cards/brokenDesc.bpf", "A0\nobject BuffDesc {\n    cost = ;\n");
    data.write("definitions/cards/otherDesc.bpf", "A0\ndefined cards/warCryDesc {\n}\n");
    const DefinitionTexts::Use use(texts);
    std::string className;
    EXPECT_FALSE(texts->canCreate("cards/brokenDesc", className));
    EXPECT_FALSE(texts->canCreate("cards/otherDesc", className));
    EXPECT_FALSE(texts->canCreate("cards/missingDesc", className));
    EXPECT_FALSE(texts->canCreate("cards/../warCryDesc", className));
}

} // namespace
