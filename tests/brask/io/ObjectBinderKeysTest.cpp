// Keys of a class and of its bases found in one look-up: the class's own field of a key is asked
// before a base's of the same key, a base's keys are found from the derived class, and a base
// with a binder that takes keys of its own choosing keeps the class-by-class search.
#include "brask/io/DocumentText.h"
#include "brask/io/ObjectBinder.h"
#include "support/PlatformGuard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace vx;

namespace {

class KeyedBase : public Persistable {
    VX_PERSISTABLE(KeyedBase)
public:
    template <BinderOf<KeyedBase> Binder>
    static void bindFields(Binder& b) { b.bind("shared", &KeyedBase::baseShared).bind("deep", &KeyedBase::deep); }
    int32_t baseShared = 0;
    int32_t deep = 0;
};

class KeyedMiddle : public KeyedBase {
    VX_PERSISTABLE(KeyedMiddle)
public:
    template <BinderOf<KeyedMiddle> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("middle", &KeyedMiddle::middle).bind("shared", &KeyedMiddle::middleShared).template base<KeyedBase>();
    }
    std::string middle;
    int32_t middleShared = 0;
};

class KeyedLeaf : public KeyedMiddle {
    VX_PERSISTABLE(KeyedLeaf)
public:
    template <BinderOf<KeyedLeaf> Binder>
    static void bindFields(Binder& b) { b.bind("leaf", &KeyedLeaf::leaf).template base<KeyedMiddle>(); }
    bool leaf = false;
};

// Takes every key that starts with "any": not a key of its own.
class AnyKeyBinder : public BinderBase {
public:
    bool write(ScopedWriter&, Persistable&, bool) override { return true; }
    bool restore(std::string_view key, ScopedReader& reader, Persistable& object, bool& readError) override;
    bool hasValue(const Persistable&, bool) const override { return false; }
};

class OpenBase : public Persistable {
    VX_PERSISTABLE(OpenBase)
public:
    template <BinderOf<OpenBase> Binder>
    static void bindFields(Binder& b) { b.bind("plain", &OpenBase::plain).add(std::make_unique<AnyKeyBinder>()); }
    int32_t plain = 0;
    int32_t anyCount = 0;
};

class OpenLeaf : public OpenBase {
    VX_PERSISTABLE(OpenLeaf)
public:
    template <BinderOf<OpenLeaf> Binder>
    static void bindFields(Binder& b) { b.bind("own", &OpenLeaf::own).template base<OpenBase>(); }
    int32_t own = 0;
};

bool AnyKeyBinder::restore(std::string_view key, ScopedReader& reader, Persistable& object, bool& readError)
{
    readError = false;
    if (!key.starts_with("any"))
        return false;
    bool end = false;
    int32_t ignored = 0;
    readError = !reader.readInt(ignored, end, true) || end;
    ++static_cast<OpenBase&>(object).anyCount;
    return true;
}


VX_DEFINE_PERSISTABLE(KeyedBase)
VX_DEFINE_PERSISTABLE(KeyedMiddle)
VX_DEFINE_PERSISTABLE(KeyedLeaf)
VX_DEFINE_PERSISTABLE(OpenBase)
VX_DEFINE_PERSISTABLE(OpenLeaf)

} // namespace

TEST(ObjectBinderKeys, EachKeyGoesToTheNearestClassThatBindsIt)
{
    test::PlatformGuard guard;
    KeyedLeaf leaf;
    ASSERT_TRUE(DocumentText::read(
        "A0\nobject KeyedLeaf\n{\n\tdeep = 4;\n\tshared = 7;\n\tleaf = true;\n\tmiddle = \"m\";\n\tunknown = 1;\n}", leaf));
    EXPECT_TRUE(leaf.leaf);
    EXPECT_EQ(leaf.middle, "m");
    EXPECT_EQ(leaf.middleShared, 7);
    EXPECT_EQ(leaf.baseShared, 0);
    EXPECT_EQ(leaf.deep, 4);
    EXPECT_NE(guard.debugOutput().text().find("skipping unknown key unknown for class KeyedLeaf"), std::string::npos);

    // The base alone takes its own key.
    KeyedBase base;
    ASSERT_TRUE(DocumentText::read("A0\nobject KeyedBase\n{\n\tshared = 9;\n}", base));
    EXPECT_EQ(base.baseShared, 9);

    // Written, the shadowed key appears for both classes; read back, both lines go to the nearest,
    // the base's value last.
    leaf.baseShared = 3;
    const std::string written = DocumentText::write(leaf);
    EXPECT_EQ(written, "A0\nobject KeyedLeaf\n{\n\tleaf = true;\n\tmiddle = \"m\";\n\tshared = 7;\n\tshared = 3;\n\tdeep = 4;\n}");
    KeyedLeaf back;
    ASSERT_TRUE(DocumentText::read(written, back));
    EXPECT_EQ(back.middleShared, 3);
    EXPECT_EQ(back.baseShared, 0);
    EXPECT_EQ(back.deep, 4);
}

TEST(ObjectBinderKeys, ABaseThatChoosesItsKeysStillGetsThem)
{
    test::PlatformGuard guard;
    OpenLeaf leaf;
    ASSERT_TRUE(DocumentText::read("A0\nobject OpenLeaf\n{\n\town = 1;\n\tanyA = 5;\n\tplain = 2;\n\tanyB = 6;\n}", leaf));
    EXPECT_EQ(leaf.own, 1);
    EXPECT_EQ(leaf.plain, 2);
    EXPECT_EQ(leaf.anyCount, 2);
}
