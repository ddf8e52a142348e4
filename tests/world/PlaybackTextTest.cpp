/*
 * Checks the text form of playback events, one by one and as a whole playback. Events built in
 * memory are written to a document string, and the string is read back through the factory, which
 * picks the class by the name in the text, or through the playback's own restore. Comparisons are
 * mostly made on text: the written keys in order, and the document written again after the read.
 * One table of sample events serves both the single round trip and the playback round trip. Each
 * test sets up its platform guard before it writes or reads, and takes failure details from the
 * guard's debug output.
 */
#include "world/ArmorBuff.h"
#include "world/HexPlayback.h"
#include "world/PlaybackAchievement.h"
#include "world/PlaybackAddUnit.h"
#include "world/PlaybackBuff.h"
#include "world/PlaybackDirectDamage.h"
#include "world/PlaybackEffect.h"
#include "world/PlaybackEliminated.h"
#include "world/PlaybackGold.h"
#include "world/PlaybackHealUnit.h"
#include "world/PlaybackMessage.h"
#include "world/PlaybackMove.h"
#include "world/PlaybackPromotion.h"
#include "world/PlaybackRemoveUnit.h"
#include "world/PlaybackSetOccupied.h"
#include "world/PlaybackSetOwner.h"
#include "world/PlaybackShootGround.h"
#include "world/PlaybackShootUnit.h"
#include "world/PlaybackUnload.h"

#include "brask/io/PersistableFactory.h"
#include "support/Persistence.h"
#include "support/PlatformGuard.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using vx::PlaybackEvent;

// The keys written at the top level of an object document, in order.
std::vector<std::string> topLevelKeys(const std::string& document)
{
    std::vector<std::string> keys;
    std::istringstream in(document);
    std::string line;
    while (std::getline(in, line)) {
        // Exactly one leading tab marks the object's own fields; nested objects and array elements
        // sit deeper, and the header and outer braces have no tab. The size check comes first so
        // that line[1] exists.
        if (line.size() > 1 && line[0] == '\t' && line[1] != '\t') {
            const size_t eq = line.find(" = ");
            // For "\ttick = 15;" the separator is found at 5, so four characters from index 1 give
            // "tick". Lines without " = ", such as a lone brace, are passed over.
            if (eq != std::string::npos)
                keys.push_back(line.substr(1, eq - 1));
        }
    }
    return keys;
}

// Returns null both when no reader can be had for the text and when the factory cannot restore the
// object, so callers test one pointer.
std::shared_ptr<PlaybackEvent> readEvent(const std::string& document)
{
    auto reader = vx::test::readerOf(document);
    std::shared_ptr<PlaybackEvent> back;
    if (!reader || !vx::PersistableFactory::instance()->readObject(*reader, back))
        return nullptr;
    return back;
}

// The keys are listed in the order they are written, since the comparison is of whole vectors; a
// reordered binding fails as a missing one does.
struct KindCase {
    std::shared_ptr<PlaybackEvent> event;
    std::vector<std::string> keys;
};

// Builds new events on every call, so no test sees another's changes. A new event kind needs a row
// here to be covered by both round trips.
std::vector<KindCase> everyKind()
{
    // The unit and the buff must be real objects: an event without its object leaves that key out,
    // and the expected lists below include it.
    auto unit = std::make_shared<vx::Unit>();
    unit->id = 8;
    unit->playerId = 3;
    unit->position = {2, 5};
    auto buff = std::make_shared<vx::ArmorBuff>();
    buff->name = "armor";
    auto effect = std::make_shared<vx::PlaybackEffect>(12, "unitdisplays/artilleryHit", vx::HexCoord(4, 1));
    // The units are filled in after construction; with an empty list the "units" key would not be
    // written.
    effect->units = {8, 9};
    // The first constructor argument is the tick. The heal event has tick 0 and still expects the
    // key, so a zero tick is written too, and the ground shot's -1 takes a negative coordinate
    // through the text.
    return {
        {std::make_shared<vx::PlaybackAddUnit>(1, unit), {"unit", "tick"}},
        {std::make_shared<vx::PlaybackRemoveUnit>(2, 8), {"unitId", "tick"}},
        {std::make_shared<vx::PlaybackMove>(15, 8, vx::HexCoord(3, 4), true),
         {"unitId", "position", "teleport", "tick"}},
        {std::make_shared<vx::PlaybackUnload>(4, 8), {"unitId", "tick"}},
        {std::make_shared<vx::PlaybackSetOwner>(5, 8, 7), {"unitId", "playerId", "tick"}},
        {std::make_shared<vx::PlaybackSetOccupied>(6, true, 9, 8), {"occupied", "occupierId", "buildingId", "tick"}},
        {std::make_shared<vx::PlaybackBuff>(7, 8u, buff), {"unitId", "buff", "tick"}},
        {std::make_shared<vx::PlaybackHealUnit>(0, -1, 8), {"hitPoints", "unitId", "tick"}},
        {std::make_shared<vx::PlaybackGold>(9, 25, 8), {"gold", "unitId", "tick"}},
        {std::make_shared<vx::PlaybackShootUnit>(10, 8, 9, 14, true, false),
         {"unitId", "targetId", "damage", "criticalHit", "fatal", "tick"}},
        {std::make_shared<vx::PlaybackShootGround>(11, 8, vx::HexCoord(-1, 6)), {"unitId", "targetHex", "tick"}},
        {std::make_shared<vx::PlaybackDirectDamage>(12, 9, 30, false, true),
         {"unitId", "damage", "criticalHit", "fatal", "tick"}},
        {effect, {"coord", "resource", "units", "tick"}},
        {std::make_shared<vx::PlaybackAchievement>(101, 3u, "firstBlood"), {"playerId", "achievement", "tick"}},
        {std::make_shared<vx::PlaybackPromotion>(101, 3u, 12), {"playerId", "rank", "tick"}},
        {std::make_shared<vx::PlaybackEliminated>(40, 3u, 5u), {"playerId", "killerId", "tick"}},
        {std::make_shared<vx::PlaybackMessage>(3, 5, "?player=5 holds the bridge", "intro", 8),
         {"playerId", "message", "resource", "waitForUnitId", "tick"}},
    };
}

} // namespace

// Every kind writes its own keys in binding order, then "tick", and reads back by class name into
// the same document.
TEST(PlaybackTextTest, EveryKindRoundTripsKeyForKey)
{
    vx::test::PlatformGuard guard;
    for (const auto& kind : everyKind()) {
        const std::string document = vx::test::documentOf(*kind.event);
        SCOPED_TRACE(document);
        EXPECT_EQ(topLevelKeys(document), kind.keys);
        auto back = readEvent(document);
        ASSERT_TRUE(back) << guard.debugOutput().text();
        EXPECT_STREQ(back->getClassName(), kind.event->getClassName());
        EXPECT_EQ(back->tick, kind.event->tick);
        // Comparing the rewritten text covers each written field without needing an equality
        // operator for every class.
        EXPECT_EQ(vx::test::documentOf(*back), document);
    }
}

// Keys may come in any order; missing keys keep their defaults; events without their object
// write no key for it.
TEST(PlaybackTextTest, KeysInAnyOrderAndDefaults)
{
    vx::test::PlatformGuard guard;
    vx::PlaybackMove move(15, 8, vx::HexCoord(3, 4), true);
    const std::string document = vx::test::documentOf(move);
    const size_t tickAt = document.find("\ttick = 15;\n");
    // Must stop here if the line is absent, because erasing at npos would throw.
    ASSERT_NE(tickAt, std::string::npos);
    std::string reordered = document;
    reordered.erase(tickAt, std::string("\ttick = 15;\n").size());
    // The first "{\n" opens the object itself, so two characters past it is the start of its first
    // field. The order turns from unitId, position, teleport, tick into tick, unitId, position,
    // teleport.
    reordered.insert(reordered.find("{\n") + 2, "\ttick = 15;\n");
    // The cast gives null for a failed read and for a wrong class alike, so one assertion covers
    // both.
    auto back = std::dynamic_pointer_cast<vx::PlaybackMove>(readEvent(reordered));
    ASSERT_TRUE(back) << reordered;
    EXPECT_EQ(back->tick, 15);
    EXPECT_EQ(back->unitId, 8);
    EXPECT_EQ(back->position, vx::HexCoord(3, 4));
    EXPECT_TRUE(back->teleport);

    auto empty = std::dynamic_pointer_cast<vx::PlaybackShootUnit>(readEvent("A0\nobject PlaybackShootUnit\n{\n}\n"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->tick, 0);
    EXPECT_EQ(empty->targetId, 0);
    EXPECT_FALSE(empty->fatal);

    vx::PlaybackAddUnit noUnit;
    vx::PlaybackBuff noBuff;
    vx::PlaybackEffect noUnits;
    EXPECT_EQ(topLevelKeys(vx::test::documentOf(noUnit)), std::vector<std::string>{"tick"});
    EXPECT_EQ(topLevelKeys(vx::test::documentOf(noBuff)), (std::vector<std::string>{"unitId", "tick"}));
    EXPECT_EQ(topLevelKeys(vx::test::documentOf(noUnits)), (std::vector<std::string>{"coord", "resource", "tick"}));
}

// A playback holding every kind restores the list in file order and writes it back unchanged.
TEST(PlaybackTextTest, PlaybackHoldsEveryKind)
{
    vx::test::PlatformGuard guard;
    vx::HexPlayback playback;
    for (const auto& kind : everyKind())
        playback.events.push_back(kind.event);
    const std::string document = vx::test::documentOf(playback);

    vx::HexPlayback back;
    back.events.push_back(std::make_shared<vx::PlaybackRemoveUnit>(1, 1)); // emptied by the read
    auto reader = vx::test::readerOf(document);
    ASSERT_TRUE(reader && back.restoreFromReader(*reader)) << guard.debugOutput().text();
    // Seventeen kinds are written; a restore that appended to the old list would give 18. Equal
    // sizes also keep the iterator below within its list.
    ASSERT_EQ(back.events.size(), playback.events.size());
    auto original = playback.events.begin();
    for (const auto& event : back.events)
        EXPECT_STREQ(event->getClassName(), (*original++)->getClassName());
    EXPECT_EQ(vx::test::documentOf(back), document);

    // An empty playback writes no "events" key at all, rather than an empty array.
    vx::HexPlayback none;
    EXPECT_EQ(topLevelKeys(vx::test::documentOf(none)), std::vector<std::string>{});
}

// An element of a class nobody registered fails the key, and so the restore.
TEST(PlaybackTextTest, UnknownEventClassFailsTheRead)
{
    vx::test::PlatformGuard guard;
    // The first element is a known class, so the failure comes from the second one, inside an
    // array that had begun to read well.
    const std::string document = "A0\nobject HexPlayback\n{\n\tevents = array\n\t{\n"
                                 "\t\tevents = object PlaybackRemoveUnit\n\t\t{\n\t\t\tunitId = 4;\n\t\t}\n"
                                 "\t\tevents = object PlaybackTeleportEverything\n\t\t{\n\t\t}\n\t}\n}\n";
    vx::HexPlayback back;
    auto reader = vx::test::readerOf(document);
    ASSERT_TRUE(reader);
    EXPECT_FALSE(back.restoreFromReader(*reader));
    EXPECT_NE(guard.debugOutput().text().find("unknown type in restore"), std::string::npos)
        << guard.debugOutput().text();
}

// A message names a dialog: read from text it blocks the playback; built by value it does not,
// until written and read again.
TEST(PlaybackTextTest, MessageWithDialogBlocksOnceRead)
{
    vx::test::PlatformGuard guard;
    vx::PlaybackMessage built(3, 0, "", "bridge", 0);
    EXPECT_FALSE(built.waitsForDialog());
    auto back = readEvent(vx::test::documentOf(built));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->waitsForDialog());
    // A message with text but no resource does not wait even after being read, so it is the
    // resource that makes the difference.
    EXPECT_FALSE(readEvent(vx::test::documentOf(*std::make_shared<vx::PlaybackMessage>(3, 0, "hi", "", 0)))
                     ->waitsForDialog());
}
