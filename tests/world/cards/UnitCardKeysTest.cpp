#include "world/Orders.h"
#include "world/cards/ReplaceCard.h"
#include "world/cards/ReplaceDesc.h"
#include "world/cards/SummonCard.h"
#include "world/cards/SummonDesc.h"
#include "world/cards/TrainingCard.h"
#include "world/cards/TransportCard.h"

#include "support/Persistence.h"
#include "support/PlatformGuard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The unit-making cards in an orders text: each writes its own keys in order, then code and slot,
// and reads back to the same text.
TEST(UnitCardKeysTest, OwnKeysThenCodeAndSlot)
{
    vx::test::PlatformGuard guard;
    auto replace = std::make_shared<vx::ReplaceCard>();
    replace->oldUnitId = 10;
    replace->newUnitId = 50;
    auto summon = std::make_shared<vx::SummonCard>();
    summon->hexes = {{61, {3, 2}}, {62, {4, 2}}};
    auto training = std::make_shared<vx::TrainingCard>();
    training->unitIds = {7, 3};
    auto transport = std::make_shared<vx::TransportCard>();
    transport->passengerId = 10;
    transport->transportId = 60;

    vx::Orders orders;
    for (const std::shared_ptr<vx::Card>& card : {std::shared_ptr<vx::Card>(replace), std::shared_ptr<vx::Card>(summon),
                                                  std::shared_ptr<vx::Card>(training),
                                                  std::shared_ptr<vx::Card>(transport)}) {
        card->cardCode = "code";
        card->cardSlot = 7;
        orders.orders.push_back(card);
    }
    const std::string text = vx::test::documentOf(orders);
    // The training card's key carries a backtick: it is the format's own spelling.
    const std::vector<std::vector<std::string>> keyRuns = {
        {"oldUnitId = 10;", "newUnitId = 50;"},
        {"hexes = array", "object UnitSummon", "unitId = 62;"},
        {"unitIds` = array"},
        {"passengerId = 10;", "transportId = 60;"},
    };
    size_t at = 0;
    for (const auto& run : keyRuns) {
        for (const std::string& key : run) {
            at = text.find(key, at);
            ASSERT_NE(at, std::string::npos) << key << "\n" << text;
        }
        // The card's own keys, then its code and slot, before the next card begins.
        const size_t code = text.find("cardCode = \"code\";", at);
        ASSERT_NE(code, std::string::npos) << text;
        at = text.find("cardSlot = 7;", code);
        ASSERT_NE(at, std::string::npos) << text;
    }

    vx::Orders back;
    ASSERT_TRUE(back.restoreFromReader(*vx::test::readerOf(text))) << guard.debugOutput().text();
    EXPECT_EQ(vx::test::documentOf(back), text);
    auto summonBack = std::dynamic_pointer_cast<vx::SummonCard>(back.orders.at(1));
    ASSERT_TRUE(summonBack);
    ASSERT_EQ(summonBack->hexes.size(), 2u);
    EXPECT_EQ(summonBack->hexes[1].unitId, 62);
    EXPECT_EQ(summonBack->hexes[1].destination, vx::HexCoord(4, 2));
    auto trainingBack = std::dynamic_pointer_cast<vx::TrainingCard>(back.orders.at(2));
    ASSERT_TRUE(trainingBack);
    EXPECT_EQ(trainingBack->unitIds, (std::vector<uint32_t>{7, 3}));

    // Empty target lists are not written.
    vx::TrainingCard noUnits;
    vx::SummonCard noHexes;
    EXPECT_EQ(vx::test::documentOf(noUnits).find("unitIds"), std::string::npos);
    EXPECT_EQ(vx::test::documentOf(noHexes).find("hexes"), std::string::npos);
    // Replace and summon descriptors without a cost cost nothing.
    EXPECT_EQ(vx::ReplaceDesc().cost, 0);
    EXPECT_EQ(vx::SummonDesc().cost, 0);
}
