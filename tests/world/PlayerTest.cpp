/*
 * Checks a player's reserved ids, card slots, kill counters and stored form. Most tests build a
 * Player directly and inspect its fields; the storage tests write it to document text and read it
 * back, either into a new object through the factory or into an existing one with
 * restoreFromReader. The two ways differ in what an unreadable value leaves behind: a new player's
 * default, or whatever the existing one already held.
 */
#include "world/Player.h"

#include "brask/PlayerColor.h"
#include "brask/io/PersistableFactory.h"
#include "support/Persistence.h"
#include "support/PlatformGuard.h"
#include "world/TextForms.h"

#include <gtest/gtest.h>

using vx::Player;
using vx::PlayerColor;

namespace {

// Goes through the factory, so the object type named in the document has to be one it can create.
// A missing reader and a failed read both come back as null, which callers must check before use.
std::shared_ptr<Player> readPlayer(const std::string& document)
{
    auto reader = vx::test::readerOf(document);
    std::shared_ptr<Player> player;
    if (!reader || !vx::PersistableFactory::instance()->readObject(*reader, player))
        return nullptr;
    return player;
}

} // namespace

TEST(PlayerTest, CpuIdsAreExactlyTheEightReservedOnes)
{
    // The ids on either side of the range, ...CF and ...D8, are the ones that catch an off-by-one
    // at its ends.
    const std::pair<uint32_t, bool> cases[] = {
        {0x7FFFFFCF, false}, {0x7FFFFFD0, true}, {0x7FFFFFD3, true}, {0x7FFFFFD7, true}, {0x7FFFFFD8, false},
        {0, false},          {1234, false},
    };
    for (const auto& [id, cpu] : cases) {
        Player player;
        // Only the id is set; the separate cpu flag keeps its default, so the answer has to come
        // from the id.
        player.id = id;
        EXPECT_EQ(player.isCpu(), cpu) << std::hex << id;
    }
}

TEST(PlayerTest, AddCardFillsOrReplacesTheSlot)
{
    vx::test::PlatformGuard guard;
    Player player;
    // A card with an empty code marks slot 3 as present but free. Filling it is therefore silent,
    // and the trace stays empty until a real card is replaced.
    player.cards.emplace_back(3, "");
    EXPECT_TRUE(player.addCard("airlift", 3));
    EXPECT_EQ(guard.debugOutput().text(), "");
    EXPECT_TRUE(player.addCard("heal", 5));
    EXPECT_TRUE(player.addCard("summon", 3));
    EXPECT_NE(guard.debugOutput().text().find("replacing existing card while adding!"), std::string::npos);

    // Three adds leave two cards: slot 3 is reused in place, and slot 5, which had no entry, is
    // appended behind it.
    ASSERT_EQ(player.cards.size(), 2u);
    EXPECT_EQ(player.cards[0].slot, 3);
    EXPECT_EQ(player.cards[0].code, "summon");
    EXPECT_EQ(player.cards[1].slot, 5);
    EXPECT_EQ(player.cards[1].code, "heal");
}

TEST(PlayerTest, KillsAreCountedPerUnitNameTurnAndAccount)
{
    Player player;
    // Starts above zero to show that the account total is added to, not restarted: 40 plus three
    // kills gives 43, while the turn and game totals reach 3.
    player.accountKills = 40;
    EXPECT_EQ(player.killsOf("tank"), 0);
    player.recordKill("tank");
    player.recordKill("tank");
    player.recordKill("heli");
    EXPECT_EQ(player.killsOf("tank"), 2);
    EXPECT_EQ(player.killsOf("heli"), 1);
    EXPECT_EQ(player.totalKills(), 3);
    EXPECT_EQ(player.turnKills, 3);
    EXPECT_EQ(player.accountKills, 43);
    EXPECT_TRUE(player.kills.find("infantry") == player.kills.end());
}

TEST(PlayerTest, WritesItsKeysInOrderAndReadsThemBack)
{
    vx::test::PlatformGuard guard;
    Player player;
    player.id = 77;
    player.team = 1;
    player.color = PlayerColor::Orange;
    player.cpu = true;
    // This flag is stored on its own: id 77 lies outside the reserved computer range, and the two
    // need not agree.
    player.dead = true;
    player.turnKilled = 6;
    player.gold = 250;
    player.location = 2;
    player.hasAssignedStartingLocation = true;
    player.hqId = 9;
    player.victoryPoints = 12;
    player.goldEarned = 900;
    player.kills = {{"heli", 1}, {"tank", 2}};
    player.unitsLost = 4;
    player.lastTurnSubmitted = 7;
    player.wins = 10;
    player.losses = 11;
    player.rank = 3;
    player.accountKills = 100;
    player.accountLegendary = 2;
    player.accountVictoryPoints = 55;
    player.accountSurrenders = 1;
    player.accountForfeits = 5;
    player.killTeammatesOnDeath = true;
    player.cards = {{0, "airlift"}, {4, "heal"}};
    // Given non-zero values so that the defaults found after reading prove they were left out, not
    // merely written as zero.
    player.turnKills = 3; // per-turn figures are not stored
    player.surrendered = true;

    const std::string document = vx::test::documentOf(player);
    vx::test::expectKeysInOrder(document, {"id", "team", "color", "ai", "cpu", "dead", "turnKilled", "gold", "location",
                                           "hasAssignedStartingLocation", "hqId", "victoryPoints", "goldEarned",
                                           "kills", "unitsLost", "lastTurnSubmitted", "wins", "losses", "rank",
                                           "accountKills", "accountLegendary", "accountVictoryPoints",
                                           "accountSurrenders", "accountForfeits", "killTeammatesOnDeath", "cards"});
    EXPECT_NE(document.find("color = \"orange\";"), std::string::npos);
    EXPECT_NE(document.find("ai = \"none\";"), std::string::npos);
    // The stored key "turnKilled" does not contain "turnKills", so this search cannot hit it by
    // accident.
    EXPECT_EQ(document.find("turnKills"), std::string::npos);

    // The guard's trace is printed on failure, since a null result alone does not tell why the
    // read failed.
    auto back = readPlayer(document);
    ASSERT_NE(back, nullptr) << guard.debugOutput().text();
    EXPECT_EQ(back->id, 77u);
    EXPECT_EQ(back->color, PlayerColor::Orange);
    EXPECT_EQ(back->kills, player.kills);
    EXPECT_EQ(back->accountForfeits, 5);
    EXPECT_TRUE(back->killTeammatesOnDeath);
    ASSERT_EQ(back->cards.size(), 2u);
    EXPECT_EQ(back->cards[1].slot, 4);
    EXPECT_EQ(back->cards[1].code, "heal");
    EXPECT_EQ(back->turnKills, 0);
    EXPECT_FALSE(back->surrendered);
}

TEST(PlayerTest, ColourAndAiNamesOutsideTheTablesKeepTheValue)
{
    vx::test::PlatformGuard guard;
    Player player;
    // Neither 9 nor the 3 below has a name to write. The colour then becomes an empty string and
    // the ai the word "unknown", so the number itself is lost in the document.
    player.color = static_cast<PlayerColor>(9);
    player.ai = 3;
    const std::string document = vx::test::documentOf(player);
    EXPECT_NE(document.find("color = \"\";"), std::string::npos) << document;
    EXPECT_NE(document.find("ai = \"unknown\";"), std::string::npos) << document;

    // Read into a player that already holds values: unknown names leave them.
    Player into;
    into.color = PlayerColor::Blue;
    into.ai = 5;
    auto reader = vx::test::readerOf("A0\nobject Player\n{\n\tcolor = \"mauve\";\n\tai = \"unknown\";\n\tgold = 3;\n}");
    ASSERT_TRUE(reader);
    ASSERT_TRUE(into.restoreFromReader(*reader)) << guard.debugOutput().text();
    EXPECT_EQ(into.color, PlayerColor::Blue);
    EXPECT_EQ(into.ai, 5);
    // Gold comes after both unknown names in the text, so its new value shows that they did not
    // stop the read.
    EXPECT_EQ(into.gold, 3);

    // Unlike "unknown", "none" is a name the reader knows, so it overwrites the 5 kept so far with
    // 0.
    reader = vx::test::readerOf("A0\nobject Player\n{\n\tai = \"none\";\n}");
    ASSERT_TRUE(into.restoreFromReader(*reader));
    EXPECT_EQ(into.ai, 0);
}
