/*
 * Checks that instance() builds its object once and then returns the same one, even when the first
 * call comes from inside another singleton's constructor.
 */
#include "brask/Singleton.h"

#include <gtest/gtest.h>

namespace {

int innerConstructions = 0;
int outerConstructions = 0;
bool innerReadyWhenOuterBuilt = false;

class Inner : public vx::Singleton<Inner> {
public:
    Inner() { ++innerConstructions; }
};

class Outer : public vx::Singleton<Outer> {
public:
    Outer()
    {
        ++outerConstructions;
        // Inner is first asked for here, so its count must already be exactly 1.
        innerReadyWhenOuterBuilt = Inner::instance() != nullptr && innerConstructions == 1;
    }
};

} // namespace

TEST(Singleton, CreatedOnceOnFirstUseIncludingFromAnotherConstructor)
{
    Outer* first = Outer::instance();
    Outer* second = Outer::instance();
    EXPECT_EQ(first, second);
    EXPECT_EQ(outerConstructions, 1);
    EXPECT_TRUE(innerReadyWhenOuterBuilt);
    EXPECT_EQ(Inner::instance(), Inner::instance());
    EXPECT_EQ(innerConstructions, 1);
}
