/*
 * Pins down the achievement catalogue from three sides: its text form, look-ups by code and the
 * load at start-up. The look-up functions take no list; they search the one set by
 * installCatalogue, or by loadCatalogue, which reads it from below the data root. Both the
 * installed list and the root are process-wide, so the fixture resets them after each test. Trace
 * text gathered by the platform guard tells the kinds of load failure apart.
 */
#include "world/AchievementList.h"

#include "brask/io/ArchiveManager.h"
#include "brask/io/PersistableFactory.h"
#include "support/Persistence.h"
#include "support/PlatformGuard.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using vx::AchievementData;
using vx::AchievementList;

namespace {

// Image and description are derived from the arguments, so a mixed-up field shows: entry("old",
// "Old", 1) gets the image "achievements/old" and the description "about Old". The type is the
// same for all entries.
AchievementData entry(const std::string& code, const std::string& name, int32_t xp)
{
    AchievementData data;
    data.code = code;
    data.name = name;
    data.type = "Battle";
    data.xp = xp;
    data.image = "achievements/" + code;
    data.description = "about " + name;
    return data;
}

// Fresh platform services, the data root and no catalogue installed; all put back afterwards.
class AchievementListTest : public ::testing::Test {
protected:
    void SetUp() override { oldRoot = vx::ArchiveManager::instance()->dataRoot(); }
    void TearDown() override
    {
        vx::ArchiveManager::instance()->setDataRoot(oldRoot);
        // The installed list outlives the fixture, and the look-up test begins by expecting none,
        // so a list left here would break it when it runs later in the same process.
        AchievementList::installCatalogue(nullptr);
    }

    std::string traces() { return guard.debugOutput().text(); }

    // Built before SetUp and destroyed after TearDown, so it spans both uses of the archive
    // manager. Its debug output grows until a test clears it.
    vx::test::PlatformGuard guard;
    std::string oldRoot;
};

} // namespace

TEST_F(AchievementListTest, ListWritesAndReadsItsEntriesInOrder)
{
    AchievementList list;
    list.achievements = {entry("butcherBronze", "Butcher", 50), entry("flawlessVictory", "Flawless \"Victory\"", 150)};
    const std::string text = vx::test::documentOf(list);
    // The whole text is compared, which fixes the header, field order, tabs and escaping: xp is
    // written bare as 50, while quotes inside a name become \". No line break follows the last
    // brace.
    EXPECT_EQ(text, "A0\nobject AchievementList\n{\n\tachievements = array\n\t{"
                    "\n\t\tobject AchievementData\n\t\t{\n\t\t\tcode = \"butcherBronze\";\n\t\t\tname = \"Butcher\";"
                    "\n\t\t\ttype = \"Battle\";\n\t\t\txp = 50;\n\t\t\timage = \"achievements/butcherBronze\";"
                    "\n\t\t\tdescription = \"about Butcher\";\n\t\t}"
                    "\n\t\tobject AchievementData\n\t\t{\n\t\t\tcode = \"flawlessVictory\";"
                    "\n\t\t\tname = \"Flawless \\\"Victory\\\"\";\n\t\t\ttype = \"Battle\";\n\t\t\txp = 150;"
                    "\n\t\t\timage = \"achievements/flawlessVictory\";"
                    "\n\t\t\tdescription = \"about Flawless \\\"Victory\\\"\";\n\t\t}\n\t}\n}");

    std::shared_ptr<AchievementList> back;
    // The pointer starts out null, so the object has to be created from the class name in the
    // document.
    ASSERT_TRUE(vx::PersistableFactory::instance()->readObject(*vx::test::readerOf(text), back)) << traces();
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->achievements.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const AchievementData& a = list.achievements[i];
        const AchievementData& b = back->achievements[i];
        // Putting the five strings in vectors compares them in one step, and a failure prints both
        // sets.
        EXPECT_EQ(std::vector<std::string>({b.code, b.name, b.type, b.image, b.description}),
                  std::vector<std::string>({a.code, a.name, a.type, a.image, a.description}));
        EXPECT_EQ(b.xp, a.xp);
    }
    EXPECT_TRUE(vx::PersistableFactory::instance()->prototypes().contains("AchievementData"));

    // No entries, no key; reading replaces what the list held; an entry without "xp" is worth 0.
    EXPECT_EQ(vx::test::documentOf(*std::make_shared<AchievementList>()), "A0\nobject AchievementList\n{\n}");
    // This fills the list that already holds two entries, so a size of 1 instead of 3 shows that
    // the array is not appended to.
    ASSERT_TRUE(back->restoreFromReader(*vx::test::readerOf(
        "A0\nobject AchievementList { achievements = array { object AchievementData { code = \"x\"; } } }")));
    ASSERT_EQ(back->achievements.size(), 1u);
    EXPECT_EQ(back->achievements[0].code, "x");
    EXPECT_EQ(back->achievements[0].xp, 0);
    EXPECT_EQ(back->achievements[0].name, "");
}

TEST_F(AchievementListTest, LookUpsTakeTheFirstExactMatchOfTheInstalledCatalogue)
{
    // Nothing installed: nothing found.
    EXPECT_EQ(vx::achievementName("butcherBronze"), "");
    EXPECT_EQ(vx::achievementXp("butcherBronze"), 0);
    EXPECT_TRUE(vx::achievementCodes().empty());

    auto list = std::make_shared<AchievementList>();
    // The first and last entries share a code but differ in name and xp, so a search that kept the
    // last match would return "Second" and 20.
    list->achievements = {entry("butcherBronze", "First", 10), entry("heliHunterGold", "Heli", 30),
                          entry("butcherBronze", "Second", 20)};
    AchievementList::installCatalogue(list);

    AchievementData found;
    // A hit fills the output argument. For the misses below only the return value is checked, so
    // do not rely on what it holds afterwards.
    ASSERT_TRUE(list->find("butcherBronze", found));
    EXPECT_EQ(found.name, "First");
    EXPECT_EQ(found.xp, 10);
    EXPECT_FALSE(list->find("butcherbronze", found)); // case counts
    EXPECT_FALSE(list->find("butcherBronze ", found));
    EXPECT_FALSE(AchievementList().find("butcherBronze", found));

    EXPECT_EQ(vx::achievementName("butcherBronze"), "First");
    EXPECT_EQ(vx::achievementType("heliHunterGold"), "Battle");
    EXPECT_EQ(vx::achievementDescription("heliHunterGold"), "about Heli");
    EXPECT_EQ(vx::achievementImage("heliHunterGold"), "achievements/heliHunterGold");
    EXPECT_EQ(vx::achievementXp("butcherBronze"), 10);
    // Codes come in list order with duplicates kept, although the second "butcherBronze" cannot be
    // reached by a look-up.
    EXPECT_EQ(vx::achievementCodes(), (std::vector<std::string>{"butcherBronze", "heliHunterGold", "butcherBronze"}));

    for (const std::string unknown : {"", "noSuchCode"}) {
        EXPECT_EQ(vx::achievementName(unknown), "");
        EXPECT_EQ(vx::achievementType(unknown), "");
        EXPECT_EQ(vx::achievementDescription(unknown), "");
        EXPECT_EQ(vx::achievementImage(unknown), "");
        EXPECT_EQ(vx::achievementXp(unknown), 0);
    }
    // A miss is an ordinary answer, with an empty catalogue or an unknown code alike, and leaves
    // no trace.
    EXPECT_EQ(traces(), "");
}

TEST_F(AchievementListTest, StartUpLoadLeavesAnEmptyCatalogueWhenTheFileIsMissingOrBroken)
{
    // The table below keeps a pointer into this string, so it must live as long as the cases do.
    const std::string good = "A0\nobject AchievementList\n{\n\tachievements = array\n\t{\n"
                             "\t\tobject AchievementData { code = \"a\"; name = \"A\"; xp = 5; }\n"
                             "\t\tobject AchievementData { code = \"b\"; }\n\t}\n}\n";
    struct Case {
        const char* what;
        const char* document; // null: no file
        bool loaded;
        std::vector<std::string> codes;
        const char* trace; // expected in the trace; null: neither load failure text
    };
    // Text that is no document counts as not found, like a missing file; a document that cannot be
    // read as a list counts as a failed load. In the bad value case entry "a" comes before the
    // error at "many", yet no codes are expected: a half-read list is dropped whole.
    const std::vector<Case> cases{
        {"good", good.c_str(), true, {"a", "b"}, nullptr},
        {"missing", nullptr, false, {}, "achievments not found"},
        {"not a document", "garbage", false, {}, "achievments not found"},
        {"bad value after good entries",
         "A0\nobject AchievementList { achievements = array { object AchievementData { code = \"a\"; }"
         " object AchievementData { code = \"b\"; xp = \"many\"; } } }",
         false, {}, "failed loading achievements"},
        {"another class", "A0\nobject CardCatalogue { cards = array { \"a\" } }", false, {}, "failed loading achievements"},
        {"cut short", "A0\nobject AchievementList { achievements = array { object AchievementData { code = \"a\";", false,
         {}, "failed loading achievements"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a message from an earlier case could satisfy the search in a later one.
        guard.debugOutput().clear();
        // A new folder for each case keeps the missing case from finding an earlier file.
        vx::test::TempDir root;
        if (c.document)
            root.write("definitions/achievements.bp2", c.document);
        vx::ArchiveManager::instance()->setDataRoot(root.path().string());
        // What was installed before is replaced, also when the load fails.
        auto old = std::make_shared<AchievementList>();
        old->achievements = {entry("old", "Old", 1)};
        AchievementList::installCatalogue(old);

        EXPECT_EQ(AchievementList::loadCatalogue(), c.loaded);
        // A failed load installs an empty list, not null. The codes check below also shows that
        // "old" is gone.
        ASSERT_NE(AchievementList::catalogue(), nullptr);
        EXPECT_EQ(vx::achievementCodes(), c.codes);
        if (c.trace) {
            EXPECT_NE(traces().find(c.trace), std::string::npos) << traces();
        } else {
            EXPECT_EQ(traces().find("achievments not found"), std::string::npos);
            EXPECT_EQ(traces().find("failed loading achievements"), std::string::npos);
            EXPECT_EQ(vx::achievementName("a"), "A");
            EXPECT_EQ(vx::achievementXp("a"), 5);
        }
    }
}
