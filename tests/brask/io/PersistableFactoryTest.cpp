/*
 * Exercises the factory that makes objects by class name, from a labelled text or from a named
 * definition. A definition is sought first in the added definition factories, in the order they
 * were added: a filled object is taken directly, otherwise a claimed name gives a class whose
 * prototype is cloned and then filled. Failing that, a definition file is read, from the open
 * archive or from the loose folder. The factory and the archive manager are singletons, so the
 * fixture resets their state around each test, and the debug trace is compared to tell which path
 * was taken.
 */
#include "barpack/BarPacker.h"
#include "brask/io/PersistableFactory.h"
#include "support/Persistence.h"
#include "support/PersistentSamples.h"
#include "support/PlatformGuard.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

// Claims "units/..." names as Child objects whose rate is the name's length; optionally names a
// class that is not registered or not a Child.
class UnitTable : public DefinedFactory {
public:
    explicit UnitTable(std::string className = "Child")
        : className_(std::move(className))
    {
    }
    bool canCreate(const std::string& name, std::string& className) override
    {
        // Counted before the prefix is looked at, so refused names count too and a value of 0
        // proves the table was not consulted this way.
        ++asked;
        if (!name.starts_with("units/"))
            return false;
        className = className_;
        return true;
    }
    // Gives a result that can be worked out from the name: "units/infantry" has 14 characters, so
    // rate becomes 14. An object of another class just gets the name. With fill set to false the
    // object is still filled, and only the return value reports a failure.
    bool restore(const std::string& name, Persistable& object) override
    {
        if (auto* c = dynamic_cast<Child*>(&object))
            c->rate = static_cast<int32_t>(name.size());
        object.setName(name);
        return fill;
    }
    // "units/ready/..." names are kept filled: a Child of rate 99.
    std::shared_ptr<Persistable> createFilled(const std::string& name, bool) override
    {
        // Null hands the name on to the canCreate and restore path, which is why plain "units/"
        // names leave filledMade alone.
        if (!name.starts_with("units/ready/"))
            return nullptr;
        ++filledMade;
        auto child = std::make_shared<Child>();
        child->rate = 99;
        child->setName(name);
        return child;
    }
    int asked = 0;
    int filledMade = 0;
    bool fill = true;

private:
    std::string className_;
};

// A definitions folder of loose files, used through the manager's singleton.
class PersistableFactoryTest : public ::testing::Test {
protected:
    // Points the shared archive manager at a temporary folder and puts in an empty archive so that
    // loose files are read, then drops definition factories left in the singleton before the
    // sample definitions are written.
    void SetUp() override
    {
        ArchiveManager::instance()->setDataRoot(dir.file("data"));
        ArchiveManager::instance()->archive() = BarArchive();
        factory.clearDefinedFactories();
        define("children/both.bp2", "object Child { rate = 2; }");
        define("children/both.bpf", "object Child { rate = 3; }");
        define("children/text.bpf", "object Child { rate = 4; }");
        // The .bp2 text is malformed while the .bpf beside it is good, so a result of 5 would
        // betray a fall-back from one to the other.
        define("children/broken.bp2", "object Child { rate = x }");
        define("children/broken.bpf", "object Child { rate = 5; }");
        define("children/derived.bp2", "defined children/text { enabled = true; }");
        define("children/loop.bp2", "defined children/loop;");
        define("children/elite.bpf", "object Elite { rank = 2; }");
    }
    void TearDown() override
    {
        // The singletons outlive the fixture, so a root, archive or definition factory left in
        // them would carry over into whatever test runs next.
        ArchiveManager::instance()->setDataRoot(".");
        ArchiveManager::instance()->archive() = BarArchive();
        factory.clearDefinedFactories();
    }
    void define(const std::string& name, const std::string& body) { dir.write("data/definitions/" + name, "A0\n" + body); }
    std::string traced() { return guard.debugOutput().text(); }
    std::string notFound(const std::string& name)
    {
        const std::string root = std::filesystem::path(dir.file("data")).lexically_normal().string();
        return "file not found for defined object " + name + " from " + root + "\n";
    }

    PlatformGuard guard;
    TempDir dir;
    PersistableFactory& factory = *PersistableFactory::instance();
};

} // namespace

TEST_F(PersistableFactoryTest, CreatesClonesOfRegisteredPrototypes)
{
    std::shared_ptr<Child> c;
    ASSERT_TRUE(factory.createByClassName("Child", c));
    EXPECT_EQ(c->rate, 1);
    std::shared_ptr<Persistable> any;
    ASSERT_TRUE(factory.createByClassName("Elite", any));
    EXPECT_STREQ(any->getClassName(), "Elite");
    // Names are matched by case. Base is known to the registry but is no Child, so it fails with a
    // different message than an unknown name.
    EXPECT_FALSE(factory.createByClassName("child", c));
    EXPECT_FALSE(factory.createByClassName("Base", c));
    EXPECT_EQ(traced(), "unknown class type child for restore\nwrong type Base in restore\n");

    // Every kind of class comes out as itself: bound ones, one derived from a bound class with a
    // clone of its own, hand-written ones.
    const std::pair<const char*, const std::type_info&> kinds[] = {
        {"Child", typeid(Child)}, {"Elite", typeid(Elite)}, {"Sample", typeid(Sample)},
        {"Disguised", typeid(Disguised)}, {"Hand", typeid(Hand)}};
    for (const auto& [name, type] : kinds) {
        ASSERT_TRUE(factory.createByClassName(name, any)) << name;
        EXPECT_STREQ(any->getClassName(), name);
        EXPECT_EQ(typeid(*any), type) << name;
    }
    ASSERT_TRUE(factory.createByClassName("Disguised", any));
    EXPECT_EQ(static_cast<Disguised&>(*any).hidden, 5);

    // A second registration under one name wins.
    Hand replaced;
    replaced.value = 42;
    factory.registerPrototype(replaced);
    std::shared_ptr<Hand> h;
    ASSERT_TRUE(factory.createByClassName("Hand", h));
    EXPECT_EQ(h->value, 42);
    // The registry is shared by the whole test run, so the default prototype is put back; a later
    // test expects a fresh Hand to have value 0.
    factory.registerPrototype(Hand());
}

// A class's answer to a type check is the same however often and in whatever order it is asked,
// with more classes and checks than the registry keeps answers for.
TEST_F(PersistableFactoryTest, TypeChecksAnswerByClassEveryTime)
{
    using Check = PersistableFactory::TypeCheck;
    const Check checks[] = {PersistableFactory::isA<Child>, PersistableFactory::isA<Elite>, PersistableFactory::isA<Base>,
                            PersistableFactory::isA<Sample>, PersistableFactory::isA<Hand>, PersistableFactory::isA<Persistable>};
    const char* const classes[] = {"Child", "Elite", "Sample", "Disguised", "Hand"};
    for (int round = 0; round < 3; ++round) {
        for (const char* name : classes) {
            for (const Check check : checks) {
                std::shared_ptr<Persistable> object;
                // Made without a check, this object supplies the expected answer by having the
                // check run on it directly; the checked creation must agree, and must leave its
                // pointer null on a refusal.
                ASSERT_TRUE(factory.createByClassName(name, object)) << name;
                std::shared_ptr<Persistable> checked;
                EXPECT_EQ(factory.createObject(name, checked, check), check(*object)) << name << " round " << round;
                EXPECT_EQ(checked != nullptr, check(*object)) << name;
            }
        }
    }
}

TEST_F(PersistableFactoryTest, DefinitionFilesPreferBp2AndCarryTheirName)
{
    struct Case {
        const char* name;
        bool ok;
        int32_t rate;
    };
    // The name both takes 2 from .bp2 over 3 from .bpf, and text falls back to .bpf for 4. The
    // broken one fails outright. The derived one sets no rate and so inherits 4 from
    // children/text. The elite one sets just rank, leaving the prototype's rate of 1, and is
    // accepted because an Elite is a Child.
    const Case cases[] = {
        {"children/both", true, 2},
        {"children/text", true, 4},
        {"children/broken", false, 0},
        {"children/derived", true, 4},
        {"children/elite", true, 1},
    };
    for (const Case& c : cases) {
        std::shared_ptr<Child> child;
        EXPECT_EQ(factory.restore(c.name, child), c.ok) << c.name;
        if (!c.ok)
            continue;
        ASSERT_TRUE(child) << c.name;
        EXPECT_EQ(child->rate, c.rate) << c.name;
        EXPECT_EQ(child->getDefinedName(), c.name);
        EXPECT_TRUE(child->isDefined());
    }
    std::shared_ptr<Child> derived;
    ASSERT_TRUE(factory.restore("children/derived", derived));
    EXPECT_TRUE(derived->enabled);
}

TEST_F(PersistableFactoryTest, EveryRestoreReadsTheDefinitionAgain)
{
    std::shared_ptr<Child> a, b;
    ASSERT_TRUE(factory.restore("children/text", a));
    ASSERT_TRUE(factory.restore("children/text", b));
    EXPECT_NE(a, b);
    a->rate = 99;
    EXPECT_EQ(b->rate, 4);
    define("children/text.bpf", "object Child { rate = 7; }");
    std::shared_ptr<Child> c;
    ASSERT_TRUE(factory.restore("children/text", c));
    EXPECT_EQ(c->rate, 7);
}

TEST_F(PersistableFactoryTest, MissingAndUnsafeNamesAreNotFound)
{
    // Lands beside the definitions folder, where both names with ".." would lead. The file exists,
    // so their failure comes from the name being refused and not from a missing file.
    define("../outside.bpf", "object Child;");
    const char* names[] = {"children/none", "../outside", "children/../../outside", "/etc/passwd", "a\\b", ""};
    for (const char* name : names) {
        guard.debugOutput().clear();
        std::shared_ptr<Child> c;
        EXPECT_FALSE(factory.restore(name, c)) << name;
        EXPECT_EQ(traced(), notFound(name)) << name;
    }
    guard.debugOutput().clear();
    std::shared_ptr<Child> c;
    EXPECT_FALSE(factory.readObject(*readerOf("A0\ndefined children/none;"), c));
    EXPECT_EQ(traced(), notFound("children/none") + "failed creating defined object children/none\n");
}

TEST_F(PersistableFactoryTest, SelfReferringDefinitionStops)
{
    std::shared_ptr<Child> c;
    // The definition names itself as its base, so reading it would recurse without end; a limit on
    // nesting turns that into a failed restore.
    EXPECT_FALSE(factory.restore("children/loop", c));
    EXPECT_NE(traced().find("definitions nested too deeply at children/loop"), std::string::npos);
}

TEST_F(PersistableFactoryTest, DefinitionFactoriesAreAskedFirst)
{
    // Claims the same names as table but with an unregistered class, so it would spoil the result
    // if it were asked.
    auto other = std::make_shared<UnitTable>("Nothing");
    auto table = std::make_shared<UnitTable>();
    factory.addDefinedFactory(table);
    factory.addDefinedFactory(other);
    std::shared_ptr<Child> c;
    ASSERT_TRUE(factory.restore("units/infantry", c));
    EXPECT_EQ(c->rate, 14);
    EXPECT_EQ(c->getDefinedName(), "units/infantry");
    EXPECT_EQ(other->asked, 0); // the first claim decides

    // Not claimed: the file, even with factories present.
    ASSERT_TRUE(factory.restore("children/text", c));
    EXPECT_EQ(c->rate, 4);

    table->fill = false;
    guard.debugOutput().clear();
    // A failed fill is traced but the object is still handed out, so restore succeeds.
    ASSERT_TRUE(factory.restore("units/x", c));
    EXPECT_EQ(traced(), "error restoring Child from def factory\n");

    table->fill = true;
    std::shared_ptr<Hand> h;
    guard.debugOutput().clear();
    // Asking for a Hand makes the claimed Child unusable; the search goes on to the files, where
    // units/x does not exist, hence the second line of the trace.
    EXPECT_FALSE(factory.restore("units/x", h));
    EXPECT_EQ(traced(), "wrong class created by def factory for Child\n" + notFound("units/x"));
}

// A factory's filled object is taken as it is, without a prototype's clone or a restore; the first
// factory that has it decides.
TEST_F(PersistableFactoryTest, FilledDefinitionsAreTakenAsTheyAre)
{
    auto table = std::make_shared<UnitTable>();
    auto other = std::make_shared<UnitTable>();
    factory.addDefinedFactory(table);
    factory.addDefinedFactory(other);
    std::shared_ptr<Child> c;
    ASSERT_TRUE(factory.restore("units/ready/tank", c));
    EXPECT_EQ(c->rate, 99);
    EXPECT_EQ(c->getDefinedName(), "units/ready/tank");
    EXPECT_EQ(table->filledMade, 1);
    // createFilled is tried before canCreate, so a filled name leaves asked at 0.
    EXPECT_EQ(table->asked, 0);
    EXPECT_EQ(other->filledMade, 0);
    EXPECT_EQ(other->asked, 0);
    EXPECT_EQ(traced(), "");

    // Any other name of the table is still a filled clone of the prototype.
    ASSERT_TRUE(factory.restore("units/infantry", c));
    EXPECT_EQ(c->rate, 14);
    EXPECT_EQ(table->asked, 1);

    std::shared_ptr<Hand> h;
    EXPECT_FALSE(factory.restore("units/ready/tank", h));
    EXPECT_EQ(traced(), "wrong class created by def factory for Child\n" + notFound("units/ready/tank"));
}

// A factory added for a while is taken out again: its latest entry only, the others keeping
// their order and their claims.
TEST_F(PersistableFactoryTest, RemovesTheLatestEntryOfAFactory)
{
    auto table = std::make_shared<UnitTable>();
    auto other = std::make_shared<UnitTable>("Nothing");
    factory.addDefinedFactory(table);
    factory.addDefinedFactory(other);
    factory.addDefinedFactory(table);
    using Factories = std::vector<std::shared_ptr<vx::DefinedFactory>>;
    EXPECT_TRUE(factory.removeDefinedFactory(table));
    EXPECT_EQ(factory.definedFactories(), (Factories{table, other}));
    // Entries are matched by identity: a new table with the same settings is not found, and null
    // is refused without changing the list.
    EXPECT_FALSE(factory.removeDefinedFactory(std::make_shared<UnitTable>()));
    EXPECT_FALSE(factory.removeDefinedFactory(nullptr));
    EXPECT_EQ(factory.definedFactories(), (Factories{table, other}));

    // The first claim still decides: the remaining table.
    std::shared_ptr<Child> c;
    ASSERT_TRUE(factory.restore("units/infantry", c));
    EXPECT_EQ(c->rate, 14);
    EXPECT_EQ(other->asked, 0);

    EXPECT_TRUE(factory.removeDefinedFactory(table));
    EXPECT_EQ(factory.definedFactories(), (Factories{other}));
}

TEST_F(PersistableFactoryTest, UnregisteredFactoryClassFallsBackToTheFile)
{
    factory.addDefinedFactory(std::make_shared<UnitTable>("Nothing"));
    define("units/tank.bpf", "object Child { rate = 8; }");
    std::shared_ptr<Child> c;
    // The class Nothing has no prototype to clone, so the claim is traced and passed over for the
    // file.
    ASSERT_TRUE(factory.restore("units/tank", c));
    EXPECT_EQ(c->rate, 8);
    EXPECT_EQ(traced(), "unknown class type Nothing for factory restore\n");
}

TEST_F(PersistableFactoryTest, DefinitionsComeFromTheArchiveWhenItIsOpen)
{
    std::string bytes, error;
    // Packed names include the definitions/ folder that a restore puts in front. children/text
    // exists loose as well, with rate 4, so 22 shows that the archive is used.
    ASSERT_TRUE(BarPacker::build({{"definitions/children/packed.bp2", "A0\nobject Child { rate = 21; }"},
                                     {"definitions/children/text.bpf", "A0\nobject Child { rate = 22; }"}},
        bytes, error));
    ASSERT_TRUE(ArchiveManager::instance()->archive().open(dir.write("Vantorix.bar", bytes)));
    std::shared_ptr<Child> c;
    ASSERT_TRUE(factory.restore("children/packed", c));
    EXPECT_EQ(c->rate, 21);
    ASSERT_TRUE(factory.restore("children/text", c));
    EXPECT_EQ(c->rate, 22);
    EXPECT_FALSE(factory.restore("children/both", c)); // loose only: not a definition while the archive is open
}

TEST_F(PersistableFactoryTest, ReadObjectFromOutsideTextsOnlyTraces)
{
    std::shared_ptr<Persistable> object;
    // The second argument of readerOf marks the text as coming from outside: true keeps the
    // failure in the trace, false also raises a message box.
    EXPECT_FALSE(factory.readObject(*readerOf("A0\nobject Unheard { }", true), object));
    EXPECT_EQ(traced(), "unknown class type Unheard for restore\nrestore failed creating object Unheard\n");
    EXPECT_TRUE(guard.messageBox().shown().empty());

    EXPECT_FALSE(factory.readObject(*readerOf("A0\nobject Unheard { }", false), object));
    ASSERT_EQ(guard.messageBox().shown().size(), 1u);
    EXPECT_NE(guard.messageBox().shown()[0].text.find("create obj failed"), std::string::npos);

    guard.debugOutput().clear();
    EXPECT_FALSE(factory.readObject(*readerOf("A0\n}"), object));
    EXPECT_EQ(traced(), "failed reading label\n");
}

TEST_F(PersistableFactoryTest, ReadObjectKeepsThePartlyFilledObject)
{
    std::shared_ptr<Sample> s;
    // The failure comes after count has been read, so the caller gets false together with an
    // object that holds 3.
    EXPECT_FALSE(factory.readObject(*readerOf("A0\nobject Sample { count = 3; flag = 1; }"), s));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->count, 3);
    EXPECT_NE(traced().find("failed restoring dynamically created object Sample"), std::string::npos);
}

TEST_F(PersistableFactoryTest, Bp2ReadersFillHandWrittenClassesThroughBinders)
{
    // Hand has no binder: read as ".bpf" its own restoreKey takes the key, as ".bp2" it is skipped.
    std::shared_ptr<Hand> h;
    ASSERT_TRUE(factory.readObject(*readerOf("A0\nobject Hand { value = 3; }", false, false), h));
    EXPECT_EQ(h->value, 3);
    // The same pointer receives a new clone, so the 3 from the first read is gone and value is the
    // prototype's 0.
    ASSERT_TRUE(factory.readObject(*readerOf("A0\nobject Hand { value = 3; }", false, true), h));
    EXPECT_EQ(h->value, 0);
    EXPECT_EQ(traced(), "skipping unknown key value for class Hand [:1]\n");
}

TEST_F(PersistableFactoryTest, DefinedObjectsRunTheirHookOnceAfterEveryKey)
{
    // Two levels of definitions, each adding keys, read on their own, as a labelled object and as a
    // bound child: the hook runs once and sees the keys written last.
    define("hooked/base.bp2", "object Hooked { rate = 2; }");
    define("hooked/middle.bp2", "defined hooked/base { rate = 3; }");
    define("hooked/empty.bp2", "defined hooked/base { }");
    struct Case {
        const char* document;
        int32_t rate;
    };
    // The hook records rate each time it runs. For middle with 5 the keys write 2, 3 and 5 in
    // turn, and the list must be just 5; a hook run at each level would leave more entries. An
    // empty body keeps the last rate below it, 3 for middle and 2 for empty.
    const Case cases[] = {
        {"A0\nobject Hooked { rate = 1; }", 1},
        {"A0\ndefined hooked/base { rate = 4; }", 4},
        {"A0\ndefined hooked/middle { rate = 5; }", 5},
        {"A0\ndefined hooked/middle { }", 3},
        {"A0\ndefined hooked/empty { }", 2},
    };
    for (const Case& c : cases) {
        std::shared_ptr<Hooked> read;
        ASSERT_TRUE(factory.readObject(*readerOf(c.document, false, true), read)) << c.document;
        EXPECT_EQ(read->ratesAtHook, std::vector<int32_t>{c.rate}) << c.document;
        EXPECT_TRUE(read->isRestored()) << c.document;
    }
    std::shared_ptr<Hooked> direct;
    ASSERT_TRUE(factory.restore("hooked/middle", direct));
    EXPECT_EQ(direct->ratesAtHook, std::vector<int32_t>{3});

    std::shared_ptr<Sample> holder;
    // Here the definition is the value of a member: the rates 2 and 3 from its two levels give way
    // to 6 before the child's hook runs.
    ASSERT_TRUE(factory.readObject(
        *readerOf("A0\nobject Sample { child = defined hooked/middle { rate = 6; } }", false, true), holder));
    auto child = std::dynamic_pointer_cast<Hooked>(holder->child);
    ASSERT_TRUE(child);
    EXPECT_EQ(child->ratesAtHook, std::vector<int32_t>{6});
    EXPECT_EQ(traced(), "");
}
