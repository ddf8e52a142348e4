/*
 * Turns sample objects into text documents and restores them, comparing the text, the restored
 * fields and the trace. documentOf writes an object, and readerOf wraps a literal document whose
 * text starts with A0. Restoring goes either through the factory, which takes the class from the
 * document, or through an object that exists already, with restoreFromReader or restore. The trace
 * gathers in the fixture's guard, so the tables that compare it clear it before each case.
 */
#include "support/Persistence.h"
#include "support/PersistentSamples.h"
#include "support/PlatformGuard.h"
#include "support/TrickleInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace vx;
using namespace vx::test;

namespace {

class PersistableTest : public ::testing::Test {
protected:
    // Gives what has been traced since the last clear, so comparing it with a whole string also
    // catches extra lines.
    std::string traced() { return guard.debugOutput().text(); }
    PlatformGuard guard;
};

// Makes a Child set apart by its rate alone, so that tests can recognise a restored element by one
// number.
std::shared_ptr<Child> child(int32_t rate)
{
    auto c = std::make_shared<Child>();
    c->rate = rate;
    return c;
}

} // namespace

// Elite's own rank comes before the rate and enabled it inherits, and Sample's inherited title
// comes last. In the default Sample the null child and the empty arrays leave no key at all, while
// an empty dictionary still writes its key with an empty block.
TEST_F(PersistableTest, DerivedKeysComeFirstAndEmptyCollectionsWriteNothing)
{
    Elite elite;
    elite.rank = 3;
    elite.rate = 2;
    EXPECT_EQ(documentOf(elite), "A0\nobject Elite\n{\n\trank = 3;\n\trate = 2;\n\tenabled = false;\n}");

    Sample sample;
    const std::string text = documentOf(sample);
    EXPECT_EQ(text,
        "A0\nobject Sample\n{\n\tflag = false;\n\tcount = 0;\n\tbig = 0;\n\tsmall = 0;\n\tscale = 1.000000;"
        "\n\tname = \"\";\n\tv2 = vec2(0.000000, 0.000000);\n\tv2i = vec2i(0, 0);\n\tv3 = vec3(0.000000, 0.000000, "
        "0.000000);\n\tv3i = vec3i(0, 0, 0);\n\tv4 = vec4(0.000000, 0.000000, 0.000000, 0.000000);"
        "\n\tembedded = object Child\n\t{\n\t\trate = 1;\n\t\tenabled = false;\n\t}"
        "\n\ttable = _dictionary\n\t{\n\t}\n\tpositions = _dictionary\n\t{\n\t}\n\tnamed = _dictionary\n\t{\n\t}"
        "\n\tgroups = _dictionary\n\t{\n\t}\n\tbyChild = _dictionary\n\t{\n\t}\n\tcolour = \"neutral\";"
        "\n\ttitle = \"base\";\n}");
}

// Round trip through text: fill a Sample, write it, let the factory build a new one, compare field
// by field, then write the copy again and expect identical text.
TEST_F(PersistableTest, EveryBinderFamilyWritesAndRestores)
{
    Sample s;
    s.flag = true;
    s.count = -7;
    // Above 2147483647, so a path through a signed 32-bit integer would spoil it.
    s.big = 4000000000u;
    s.small = 65535;
    // Floats here are sums of powers of two that fit in six decimals, such as 0.125, so they can
    // be compared for exact equality after the trip through text.
    s.scale = 0.25f;
    s.name = "a \"quoted\" name";
    s.v2 = {1.5f, -2};
    s.v2i = {3, 4};
    s.v3 = {1, 2, 3};
    s.v3i = {-1, -2, -3};
    s.v4 = {0.5f, 0.25f, 0.125f, 1};
    s.embedded.rate = 9;
    s.child = child(11);
    // The second element is an Elite held by a Child pointer. Its class has to come from the text,
    // not from the pointer type, and the class name checked below shows that.
    s.children = {child(1), std::make_shared<Elite>()};
    s.childList = {child(2)};
    s.numbers = {5, -6};
    s.childValues = {Child(), Child()};
    s.childValues[1].rate = 8;
    s.table = {{"one", 1}, {"two", 2}};
    s.positions = {{7, {1, 2}}};
    s.named = {{"leader", child(12)}};
    // Group 2 has a key but no elements, which must come back as an empty group and not as a
    // missing key.
    s.groups = {{1, {child(13), child(14)}}, {2, {}}};
    s.byChild = {{*child(15), "fifteen"}};
    s.colour = Colour::Blue;
    s.title = "derived";
    const std::string text = documentOf(s);

    std::shared_ptr<Sample> r;
    // The pointer starts out null; the factory creates the object and hands it over through this
    // argument.
    ASSERT_TRUE(PersistableFactory::instance()->readObject(*readerOf(text), r)) << traced();
    EXPECT_TRUE(r->isRestored());
    EXPECT_TRUE(r->flag);
    EXPECT_EQ(r->count, -7);
    EXPECT_EQ(r->big, 4000000000u);
    EXPECT_EQ(r->small, 65535);
    EXPECT_EQ(r->scale, 0.25f);
    EXPECT_EQ(r->name, s.name);
    EXPECT_EQ(r->v2, s.v2);
    EXPECT_EQ(r->v2i, s.v2i);
    EXPECT_EQ(r->v3, s.v3);
    EXPECT_EQ(r->v3i, s.v3i);
    EXPECT_EQ(r->v4, s.v4);
    EXPECT_EQ(r->embedded.rate, 9);
    ASSERT_TRUE(r->child);
    EXPECT_EQ(r->child->rate, 11);
    ASSERT_EQ(r->children.size(), 2u);
    EXPECT_STREQ(r->children[1]->getClassName(), "Elite");
    ASSERT_EQ(r->childList.size(), 1u);
    EXPECT_EQ(r->childList.front()->rate, 2);
    EXPECT_EQ(r->numbers, s.numbers);
    ASSERT_EQ(r->childValues.size(), 2u);
    EXPECT_EQ(r->childValues[1].rate, 8);
    EXPECT_EQ(r->table, s.table);
    EXPECT_EQ(r->positions, s.positions);
    ASSERT_TRUE(r->named["leader"]);
    EXPECT_EQ(r->named["leader"]->rate, 12);
    // The size has to be checked before indexing: operator[] on a map adds a missing key, so
    // groups[2].empty() would hold even if the key had been lost.
    ASSERT_EQ(r->groups.size(), 2u);
    ASSERT_EQ(r->groups[1].size(), 2u);
    EXPECT_EQ(r->groups[1][1]->rate, 14);
    EXPECT_TRUE(r->groups[2].empty());
    // Here a Child object is itself the dictionary key, so its fields must be written and read on
    // the key side too.
    ASSERT_EQ(r->byChild.size(), 1u);
    EXPECT_EQ(r->byChild.begin()->first.rate, 15);
    EXPECT_EQ(r->colour, Colour::Blue);
    EXPECT_EQ(r->title, "derived");
    EXPECT_EQ(documentOf(*r), text);
    EXPECT_EQ(traced(), "");
}

// One save of the parent runs the child's hooks two times, so a write hook must give the same
// result when it is repeated.
TEST_F(PersistableTest, NestedObjectsRunTheirWriteHooksTwice)
{
    Sample s;
    s.child = child(1);
    documentOf(s);
    EXPECT_EQ(s.child->preWrites, 2);
    EXPECT_EQ(s.child->postWrites, 2);
}

// An object with a defined name is written as a reference to that name plus its override keys, so
// other changes, such as count here, are not saved. With no override keys there is no block
// either, and the line ends in a semicolon.
TEST_F(PersistableTest, DefinedObjectsWriteOnlyOverrideKeys)
{
    Sample s;
    s.setDefinedName("samples/basic");
    s.count = 5; // not an override key: never written for a defined object
    s.colour = Colour::Red;
    EXPECT_EQ(documentOf(s), "A0\ndefined samples/basic\n{\n\tcolour = \"red\";\n\t// Base\n}");

    Child c;
    c.setName("children/plain");
    EXPECT_EQ(documentOf(c), "A0\ndefined children/plain;");

    // Disguised is written under the class name Base, so reading the text back creates a Base and
    // the original class is lost.
    Disguised d;
    d.title = "hidden";
    const std::string text = documentOf(d);
    EXPECT_EQ(text, "A0\nobject Base\n{\n\ttitle = \"hidden\";\n}");
    std::shared_ptr<Persistable> back;
    ASSERT_TRUE(PersistableFactory::instance()->readObject(*readerOf(text), back));
    EXPECT_STREQ(back->getClassName(), "Base");
}

TEST_F(PersistableTest, BoundRestoreReportsEachFailure)
{
    struct Case {
        const char* text;
        bool ok;
        const char* trace; // expected trace, "" for none
    };
    // A bare label and an empty block both restore. The label is case-sensitive and must name the
    // object's own class. An unknown key is skipped together with its value and the keys after it
    // are still read, whereas a missing semicolon or an early end of text fails the restore.
    const Case cases[] = {
        {"object Child;", true, ""},
        {"object Child { }", true, ""},
        {"object child { }", false, "incorrect label child expecting Child\n[:1]\n"},
        {"defined x;", false,
            "invalid restore of defined object - must be done dynamically with persistablefactory\n[:1]\n"},
        {"object Child ( }", false, "inc scope not found\n[:1]\n"},
        {"{", false, "failed reading label\n[:1]\n"},
        {"object Child { rate = 2; ; }", false, "error reading key\n[:1]\n"},
        {"object Child { rate = 2; unknown = vec2(1, 2); enabled = true; }", true,
            "skipping unknown key unknown for class Child [:1]\n"},
        {"object Child { rate = 2 }", false,
            "error reading data on key rate line 1 -- aborting restore\n[:1]\n"},
        {"object Child { rate = 2;", false, "error reading from stream\nget token failed with identifier ;\n"
                                            "error reading key\n[:1]\n"},
    };
    for (const Case& c : cases) {
        // Piece 0: the document lent whole by a string stream; else its text after the type header
        // handed out a few bytes at a time, so that keys cross the reader's refills.
        for (const size_t piece : {0, 1, 3}) {
            guard.debugOutput().clear();
            Child child;
            const std::string text = std::string("A0\n") + c.text;
            // substr(2) drops the two characters A0 and keeps the line break, so the reader built
            // directly starts just behind the header.
            const auto reader = piece == 0 ? readerOf(text)
                                           : std::make_shared<AsciiReader>(std::make_shared<TrickleInput>(text.substr(2), piece));
            const bool ok = child.restoreFromReader(*reader);
            EXPECT_EQ(ok, c.ok) << c.text << " pieces of " << piece;
            // The restored flag follows the result: a failed restore must not leave the object
            // marked as restored.
            EXPECT_EQ(child.isRestored(), c.ok) << c.text << " pieces of " << piece;
            EXPECT_EQ(traced(), c.trace) << c.text << " pieces of " << piece;
        }
    }
}

// There is no rollback. count and name come before the bad value and stay set, scale keeps its
// default of 1, and flag and big are never reached. After a failure the object may therefore be
// half filled.
TEST_F(PersistableTest, MalformedValueKeepsWhatWasReadBefore)
{
    Sample s;
    ASSERT_FALSE(s.restoreFromReader(
        *readerOf("A0\nobject Sample { count = 1; name = \"n\"; scale = vec2(1, 2); flag = true; big = 3; }")));
    EXPECT_EQ(s.count, 1);
    EXPECT_EQ(s.name, "n");
    EXPECT_EQ(s.scale, 1.0f);
    EXPECT_FALSE(s.flag);
    EXPECT_EQ(s.big, 0u);
    EXPECT_FALSE(s.isRestored());
}

// A closing brace in place of a label is no error for restoreBound, which returns true and sets
// end. The entries that need an object treat the same text as a failure.
TEST_F(PersistableTest, EndOfScopeWhereALabelBelongs)
{
    Child c;
    bool end = false;
    EXPECT_TRUE(c.restoreBound(*readerOf("A0\n}"), false, end));
    EXPECT_TRUE(end);
    EXPECT_FALSE(c.restoreFromReader(*readerOf("A0\n}")));
    EXPECT_FALSE(c.restore(*readerOf("A0\n}")));
    Hand h;
    EXPECT_FALSE(h.restore(*readerOf("A0\n}")));
    EXPECT_FALSE(c.isRestored());
}

// Restoring by hand-written key handling: a nested object under an unknown key is skipped as a
// whole, and value after it is still read.
TEST_F(PersistableTest, KeyByKeyRestore)
{
    Hand h;
    ASSERT_TRUE(h.restore(*readerOf("A0\nobject Hand { other = object Child { rate = 1; } value = 4; }")));
    EXPECT_EQ(h.value, 4);
    EXPECT_EQ(h.restoredCalls, 1);
    EXPECT_EQ(traced(), "skipping unknown key other for class Hand [:1]\n");
    EXPECT_EQ(documentOf(h), "A0\nobject Hand\n{\n\tvalue = 4;\n}");

    struct Case {
        const char* text;
        bool accept, valid;
        const char* trace;
    };
    // accept and valid configure the Hand; they are not expected results, since every row must
    // fail. Refusal can come before reading, or from the validity check afterwards, with or
    // without a block. In the last row both are true and the unreadable value alone ends the
    // restore.
    const Case cases[] = {
        {"object Hand;", false, true, "pre-restore failed for Hand\n"},
        {"object Hand;", true, false, "object is invalid after restoring no data\n"},
        {"object Hand { value = 1; }", true, false, "object Hand invalid after restore\n"},
        {"object Hand { value = x }", true, true, "error reading data on key value [:1] -- aborting restore\n"},
    };
    for (const Case& c : cases) {
        guard.debugOutput().clear();
        Hand hand;
        hand.acceptRestore = c.accept;
        hand.valid = c.valid;
        EXPECT_FALSE(hand.restore(*readerOf(std::string("A0\n") + c.text))) << c.text;
        EXPECT_EQ(traced(), c.trace) << c.text;
    }

    // Plain restores from an empty block but fails on a key, where Hand skips one it does not
    // know.
    Plain plain;
    EXPECT_TRUE(plain.restore(*readerOf("A0\nobject Plain { }")));
    EXPECT_FALSE(plain.restore(*readerOf("A0\nobject Plain { key = 1; }")));
}

// Elements read before the bad one stay in the collection, and the bad one is not added, even if
// its label was fine and only a field failed. For example, 1; 2; x leaves two numbers.
TEST_F(PersistableTest, CollectionsStopAtTheFirstBadElement)
{
    struct Case {
        const char* body;
        size_t kept;
        const char* trace;
    };
    const Case cases[] = {
        {"children = array { object Child; object Nope; object Child; }", 1,
            "unknown class type Nope for restore\nunknown type in restore\n"},
        {"children = array { object Child; object Base; }", 1,
            "wrong type Base in restore\nunknown type in restore\n"},
        {"children = array { object Child; object Child { rate = x }", 1, ""},
        {"childList = array { object Child; object Nope; }", 1,
            "unknown class type Nope for restore\nunknown type in restore [:1]\n"},
        {"numbers = array { 1; 2; x }", 2, "error reading value\n"},
    };
    for (const Case& c : cases) {
        guard.debugOutput().clear();
        Sample s;
        EXPECT_FALSE(s.restoreFromReader(*readerOf(std::string("A0\nobject Sample { ") + c.body + " }"))) << c.body;
        // Each row fills a single collection, so the sum of the three sizes is the size of that
        // one.
        EXPECT_EQ(s.children.size() + s.childList.size() + s.numbers.size(), c.kept) << c.body;
        // An empty trace here means that it is not compared, unlike in the table above where it
        // means silence. Otherwise only the beginning is compared, because the enclosing object
        // adds its own lines.
        if (*c.trace) {
            EXPECT_EQ(traced().substr(0, std::string(c.trace).size()), c.trace) << c.body;
        }
    }
}

TEST_F(PersistableTest, DictionariesAndEmbeddedValues)
{
    Sample s;
    ASSERT_TRUE(s.restoreFromReader(*readerOf(
        "A0\nobject Sample { table = _dictionary { \"a\" = 1; \"a\" = 2; \"b\" = 3; } named = _dictionary { } }")));
    // A repeated key is accepted and the last value wins: "a" is read as 1, then replaced by 2.
    EXPECT_EQ(s.table, (std::map<std::string, int32_t>{{"a", 2}, {"b", 3}}));

    struct Case {
        const char* body;
        const char* trace;
    };
    // An embedded value must have exactly its declared class, so Elite is refused here although an
    // array of Child pointers takes one.
    const Case cases[] = {
        {"table = _dictionary { \"a\" 1; }", "expecting = in dictionary\n"},
        {"table = _dictionary { \"a\" = x }", "error reading dictonary value\n"},
        {"positions = _dictionary { \"x\" = vec2i(1, 2); }", "error reading key\n"},
        {"embedded = defined children/one;",
            "invalid restore of defined object - must be done dynamically with persistablefactory\n"},
        {"embedded = object Elite { }", "incorrect label Elite expecting Child\n"},
        {"child = 5;", "unknown class type  for restore\nunknown type in restore\n"},
        {"count = }", ""},
    };
    for (const Case& c : cases) {
        guard.debugOutput().clear();
        Sample sample;
        EXPECT_FALSE(sample.restoreFromReader(*readerOf(std::string("A0\nobject Sample { ") + c.body + " }")))
            << c.body;
        EXPECT_EQ(traced().substr(0, std::string(c.trace).size()), c.trace) << c.body;
        // The object holding the key must report the abort as well. For the row with an empty
        // trace this is the only check on the text.
        EXPECT_NE(traced().find("aborting restore"), std::string::npos) << c.body;
    }
}

// The same class has two forms. Written on its own, Region stores just its first cell, so 5 is
// lost from {4, 5}; as a bound member of Holder it stores the whole array.
TEST_F(PersistableTest, HandWrittenClassWithABinderHasTwoTextForms)
{
    Region region;
    region.cells = {4, 5};
    EXPECT_EQ(documentOf(region), "A0\nobject Region\n{\n\tfirst = 4;\n}");
    Holder holder;
    holder.region = region;
    const std::string bound = documentOf(holder);
    EXPECT_EQ(bound, "A0\nobject Holder\n{\n\tregion = object Region\n\t{\n\t\tcells = array\n\t\t{\n\t\t\t4;"
                     "\n\t\t\t5;\n\t\t}\n\t}\n}");
    Holder back;
    ASSERT_TRUE(back.restoreFromReader(*readerOf(bound)));
    EXPECT_EQ(back.region.cells, region.cells);

    auto& factory = *PersistableFactory::instance();
    std::shared_ptr<Region> own;
    ASSERT_TRUE(factory.readObject(*readerOf("A0\nobject Region { first = 7; }"), own));
    EXPECT_EQ(own->cells, std::vector<int32_t>{7});
    // With these reader flags the factory restores Region from its bound key cells; with the
    // defaults above it took the hand-written key first.
    ASSERT_TRUE(factory.readObject(*readerOf("A0\nobject Region { cells = array { 8; 9; } }", false, true), own));
    EXPECT_EQ(own->cells, (std::vector<int32_t>{8, 9}));
}
