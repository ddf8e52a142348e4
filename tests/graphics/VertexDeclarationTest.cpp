/*
 * Checks how a vertex declaration lays out its elements and how it turns them into a device
 * declaration. Elements are added in order and each starts where the previous one ended, so the
 * stride is the sum of the sizes. The first apply builds the device object, later applies and
 * copies share it, and a failed build leaves the declaration marked for rebuilding. A declaration
 * restored from text holds the same elements but no device object until it is applied.
 */
#include "GraphicsTestDevice.h"

#include "brask/io/AsciiWriter.h"
#include "brask/io/PersistableFactory.h"
#include "brask/io/StringOutput.h"
#include "graphics/VertexDeclaration.h"
#include "support/Documents.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

namespace T = platform::DeclType;
namespace U = platform::DeclUsage;

TEST(VertexDeclarationTest, StrideAndOffsetsFollowTheSizeTable)
{
    VertexDeclaration empty;
    EXPECT_EQ(empty.vertexSize(), 0);
    int offset = -1;
    EXPECT_FALSE(empty.findElement(U::Position, 0, offset));

    // The expected numbers fit together as 12 bytes before the normal, 12 for the normal and 8 for
    // the texture coordinate, 32 in all.
    VertexDeclaration d = test::meshDeclaration();
    EXPECT_EQ(d.vertexSize(), 32);
    ASSERT_TRUE(d.findElement(U::Normal, 0, offset));
    EXPECT_EQ(offset, 12);
    ASSERT_TRUE(d.findElement(U::TexCoord, 0, offset));
    EXPECT_EQ(offset, 24);
    EXPECT_FALSE(d.findElement(U::TexCoord, 1, offset));

    // The usage index is not passed: a second TexCoord gets index 1, and its offset is the old
    // stride, 32.
    d.addElement(T::Float2, U::TexCoord);
    ASSERT_TRUE(d.findElement(U::TexCoord, 1, offset));
    EXPECT_EQ(offset, 32);

    struct Case {
        uint8_t type;
        int size;
    };
    // Unused and the bare value 200 both give a size of 0 instead of failing.
    for (const Case& c : {Case{T::UByte4N, 16}, Case{T::UDec3, 9}, Case{T::Dec3N, 9}, Case{T::Color, 4}, Case{T::Float4, 16},
                          Case{T::Unused, 0}, Case{200, 0}})
        EXPECT_EQ(VertexDeclaration::elementSize(c.type), c.size) << int(c.type);
}

TEST(VertexDeclarationTest, ApplyBuildsTheDeviceDeclarationOnceAndCopiesShareIt)
{
    test::GraphicsTestDevice t;
    ASSERT_TRUE(t.start());
    VertexDeclaration d;
    d.addElement(T::Float3, U::Position);
    d.addElement(T::UByte4N, U::Color);
    d.addElement(T::Float2, U::TexCoord);
    d.addElement(T::Float2, U::TexCoord);
    ASSERT_TRUE(d.apply());
    ASSERT_TRUE(d.apply());
    ASSERT_TRUE(d.deviceDeclaration());
    const auto& elements = d.deviceDeclaration()->elements();
    ASSERT_EQ(elements.size(), 4u);
    EXPECT_EQ(elements[1].offset, 12);
    EXPECT_EQ(elements[2].offset, 28);  // the colour element is 16 bytes wide here
    EXPECT_EQ(elements[3].usageIndex, 1);

    int creations = 0;
    // rfind with position 0 only matches at the start of the string, so each creation call adds 1.
    for (const auto& call : t.device().state().calls)
        creations += call.rfind("createVertexDeclaration", 0) == 0;
    EXPECT_EQ(creations, 1);

    auto shared = d.deviceDeclaration();
    {
        VertexDeclaration copy(d);
        EXPECT_EQ(copy.deviceDeclaration(), shared);
    }
    EXPECT_EQ(d.deviceDeclaration(), shared);
}

TEST(VertexDeclarationTest, ARefusedDeclarationIsRetriedOnTheNextApply)
{
    test::GraphicsTestDevice t;
    ASSERT_TRUE(t.start());
    VertexDeclaration d;
    d.addElement(T::Float3, U::Position);
    // One creation is refused, so the same declaration succeeds on the second apply without being
    // changed.
    t.device().state().failNext(platform::HeadlessOperation::CreateVertexDeclaration, platform::GraphicsResult::OutOfVideoMemory);
    EXPECT_FALSE(d.apply());
    EXPECT_TRUE(d.needsRebuild());
    EXPECT_EQ(t.assertions(), 1u);
    EXPECT_TRUE(d.apply());
    EXPECT_FALSE(d.needsRebuild());
}

TEST(VertexDeclarationTest, ARestoredDeclarationHasTheWrittenElementsAndBuildsAnew)
{
    test::GraphicsTestDevice t;
    ASSERT_TRUE(t.start());
    VertexDeclaration d = test::meshDeclaration();
    ASSERT_TRUE(d.apply());
    auto out = std::make_shared<StringOutput>();
    AsciiWriter writer(out);
    ASSERT_TRUE(d.write(writer));
    const std::string text = out->str().substr(2);
    EXPECT_NE(text.find("type = 2;"), std::string::npos) << text;

    auto reader = test::readerOver(text);
    std::shared_ptr<VertexDeclaration> back;
    ASSERT_TRUE(PersistableFactory::instance()->readObject(*reader, back));
    EXPECT_EQ(back->elements(), d.elements());
    EXPECT_TRUE(back->needsRebuild());
    EXPECT_TRUE(back->apply());
    // d still holds its device object here, so differing pointers prove that a second one was
    // built.
    EXPECT_NE(back->deviceDeclaration(), d.deviceDeclaration());
}

} // namespace
} // namespace vx
