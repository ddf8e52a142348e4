/*
 * Checks that the special kinds of unit survive being written as text and read back. A small
 * definition table is loaded into a factory and registered with the shared PersistableFactory,
 * which then makes units by names such as "units/mine" and reads documents that refer to them. The
 * round trips write a unit, read it, compare chosen fields and then write it again: equal text
 * shows that no written key was lost or changed. Units made from the table and units constructed
 * directly are written differently, and both ways are covered.
 */
#include "world/Capturable.h"
#include "world/ControlPoint.h"
#include "world/DefinedUnitFactory.h"
#include "world/GoldMineUnit.h"
#include "world/MineUnit.h"
#include "world/NullDisplay.h"
#include "world/TransportUnit.h"

#include "brask/io/PersistableFactory.h"
#include "brask/io/StringInput.h"
#include "support/Persistence.h"
#include "support/PlatformGuard.h"

#include <gtest/gtest.h>

using vx::PersistableFactory;
using vx::TransportUnit;
using vx::Unit;

namespace {

// Three blocks separated by empty lines, each but its header one row per entry. The class column
// decides which C++ type is made, and the last block sets fields that only some classes have, such
// as goldPerTurn. A row named goldmine is asked for as "units/goldmine".
const std::string tables =
    "unit class type hp cost weapon vision climb open crater road highway barrier water display hero target\n"
    "infantry Unit infantry 40 50 none 3 2 2 2 2 3 1 - infantry false normal\n"
    "goldmine GoldMineUnit building 100 0 none 1 0 - - - - - - goldmine false normal\n"
    "controlpoint ControlPoint building 100 0 none 1 0 - - - - - - controlpoint false normal\n"
    "transport TransportUnit ground 80 100 none 3 1 4 2 5 6 - - transport false normal\n"
    "mine MineUnit building 10 25 none 0 0 - - - - - - mine false normal\n"
    "\n"
    "weapon type range shots indirect ground air infantry building crit critpercent\n"
    "none projectile 0-0 - false - - - - 0 0\n"
    "\n"
    "unit attribute text\n"
    "goldmine requiredForCapture 2\n"
    "goldmine goldPerTurn 25\n"
    "controlpoint requiredForCapture 3\n";

class UnitKindsPersistenceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto factory = std::make_shared<vx::DefinedUnitFactory>();
        ASSERT_TRUE(factory->loadTables(std::make_shared<vx::StringInput>(tables)));
        // The registry is shared by the whole process, so TearDown has to clear it; otherwise
        // definitions from one test would still be there in the next.
        PersistableFactory::instance()->addDefinedFactory(factory);
    }
    void TearDown() override { PersistableFactory::instance()->clearDefinedFactories(); }

    template <class T>
    std::shared_ptr<T> make(const std::string& definition)
    {
        std::shared_ptr<T> unit;
        // ASSERT macros work only in functions returning void, so a failure is recorded here and
        // the caller may get a null pointer.
        EXPECT_TRUE(PersistableFactory::instance()->restore(definition, unit)) << definition;
        return unit;
    }
    template <class T>
    std::shared_ptr<T> readBack(const std::string& document)
    {
        auto reader = vx::test::readerOf(document);
        std::shared_ptr<T> object;
        // A null reader is caught before it is dereferenced, and the document is printed with the
        // failure.
        EXPECT_TRUE(reader && PersistableFactory::instance()->readObject(*reader, object)) << document;
        return object;
    }

    vx::test::PlatformGuard guard_;
};

bool has(const std::string& document, const std::string& key)
{
    // The line break and single tab before the key pin it to the start of a line at the outer
    // level. Looking for "id" therefore does not match "playerId", nor a key indented more deeply.
    return document.find("\n\t" + key + " = ") != std::string::npos;
}

} // namespace

TEST_F(UnitKindsPersistenceTest, TheTableMakesEveryKind)
{
    EXPECT_NE(make<vx::GoldMineUnit>("units/goldmine"), nullptr);
    EXPECT_NE(make<vx::ControlPoint>("units/controlpoint"), nullptr);
    EXPECT_NE(make<TransportUnit>("units/transport"), nullptr);
    EXPECT_NE(make<vx::MineUnit>("units/mine"), nullptr);
    auto mine = make<vx::GoldMineUnit>("units/goldmine");
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->requiredForCapture, 2u);
    EXPECT_EQ(mine->goldPerTurn, 25);
    // 3 comes from the control point's own attribute row, while the gold mine above gets 2 for the
    // same field.
    EXPECT_EQ(make<vx::ControlPoint>("units/controlpoint")->requiredForCapture, 3u);
}

TEST_F(UnitKindsPersistenceTest, ADefinedGoldMineWritesItsStateAndReadsBackEqual)
{
    auto mine = make<vx::GoldMineUnit>("units/goldmine");
    ASSERT_NE(mine, nullptr);
    mine->id = 7;
    mine->playerId = 3;
    mine->capturerId = 12;
    mine->captureAccumulator = 1;
    // Different from the 25 in the table, so that reading back 40 proves the value came from the
    // document.
    mine->goldPerTurn = 40;

    const std::string document = vx::test::documentOf(*mine);
    for (const char* state : {"goldPerTurn", "capturerId", "captureAccumulator", "id", "playerId"})
        EXPECT_TRUE(has(document, state)) << state << "\n" << document;
    // The value from the definition is left out of the text, yet reads back as 2 below. Reading
    // therefore needs the same definitions to be registered.
    EXPECT_FALSE(has(document, "requiredForCapture")) << document;
    // Own keys first, then the capturable's, then the unit's.
    EXPECT_LT(document.find("goldPerTurn"), document.find("capturerId"));
    EXPECT_LT(document.find("captureAccumulator"), document.find("unitType"));

    auto back = readBack<vx::GoldMineUnit>(document);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->goldPerTurn, 40);
    EXPECT_EQ(back->capturerId, 12);
    EXPECT_EQ(back->captureAccumulator, 1u);
    EXPECT_EQ(back->requiredForCapture, 2u);
    // Comparing the whole text also covers keys not checked one by one, such as id and playerId.
    EXPECT_EQ(vx::test::documentOf(*back), document);
}

TEST_F(UnitKindsPersistenceTest, KindsMadeByClassNameWriteEveryKey)
{
    // Constructed directly, the point has no table row behind it. The document names its class,
    // and requiredForCapture must be written because no definition could supply it.
    vx::ControlPoint point;
    point.requiredForCapture = 4;
    point.capturerId = 2;
    const std::string document = vx::test::documentOf(point);
    // rfind with position 0 can match only at the very start, so this is a "starts with" test.
    EXPECT_EQ(document.rfind("A0\nobject ControlPoint", 0), 0u) << document;
    EXPECT_TRUE(has(document, "requiredForCapture"));
    auto back = readBack<vx::ControlPoint>(document);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->requiredForCapture, 4u);
    EXPECT_EQ(back->capturerId, 2);
    EXPECT_EQ(vx::test::documentOf(*back), document);

    vx::MineUnit mine;
    mine.id = 3;
    const std::string mineDocument = vx::test::documentOf(mine);
    auto mineBack = readBack<vx::MineUnit>(mineDocument);
    ASSERT_NE(mineBack, nullptr);
    EXPECT_EQ(vx::test::documentOf(*mineBack), mineDocument);
}

TEST_F(UnitKindsPersistenceTest, ATransportCarriesItsPassengerThroughText)
{
    auto transport = make<TransportUnit>("units/transport");
    ASSERT_NE(transport, nullptr);
    // An empty transport writes no passenger key at all.
    EXPECT_FALSE(has(vx::test::documentOf(*transport), "passenger"));

    auto infantry = make<Unit>("units/infantry");
    infantry->id = 5;
    // 17 of the 40 in the table, so a passenger merely made anew from its definition would fail
    // the check below.
    infantry->remainingHp = 17;
    transport->loadPassenger(infantry);
    const std::string document = vx::test::documentOf(*transport);
    EXPECT_TRUE(has(document, "passenger")) << document;

    auto back = readBack<TransportUnit>(document);
    ASSERT_NE(back, nullptr);
    std::shared_ptr<Unit> passenger;
    // An assertion, since passenger stays null when there is none and is dereferenced next.
    ASSERT_TRUE(back->getPassenger(passenger));
    EXPECT_EQ(passenger->getDefinedName(), "units/infantry");
    EXPECT_EQ(passenger->id, 5);
    EXPECT_EQ(passenger->remainingHp, 17);
    // The passenger read back must have a display object that does nothing, not a null pointer.
    EXPECT_NE(dynamic_cast<vx::NullDisplay*>(passenger->getDisplay().get()), nullptr);
    EXPECT_EQ(vx::test::documentOf(*back), document);
}
