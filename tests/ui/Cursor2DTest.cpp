/*
 * Loads cursor images from a temporary data folder and checks what reaches the headless system
 * cursor. Loading fetches a texture through the shared TextureLibrary and stores the hot spot;
 * nothing is handed to the system until apply(), which also makes the cursor visible. The tests
 * compare the pixels taken by the system, the trace and the number of holders of a texture. They
 * cover missing and refused images, copies, and cursors restored from a definition.
 */
#include "graphics/GraphicsTestDevice.h"
#include "graphics/TextureLibrary.h"
#include "brask/io/ArchiveManager.h"
#include "brask/io/PersistableFactory.h"
#include "ui/Cursor2D.h"
#include "support/ImageFiles.h"
#include "support/Persistence.h"
#include "support/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace vx {
namespace {

// 32 x 32: a white arrow on black, so black keys out and the hot spot (15, 15) lies inside.
std::vector<uint32_t> arrowPixels()
{
    std::vector<uint32_t> pixels(32 * 32, 0xff000000);
    // Row y is white from x 0 up to y / 2: one pixel in row 0, five in row 8 and sixteen in row
    // 31.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x <= y / 2; ++x)
            pixels[static_cast<size_t>(y) * 32 + x] = 0xffffffff;
    return pixels;
}

std::vector<uint32_t> keyed(std::vector<uint32_t> pixels)
{
    // Gives the picture expected after keying: opaque black turns into 0, which clears its alpha
    // too, and other pixels stay as they are.
    for (auto& p : pixels)
        if (p == 0xff000000)
            p = 0;
    return pixels;
}

class Cursor2DTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(graphics.start());
        // The library is shared by the tests, so textures of an earlier one are dropped before the
        // images are written.
        TextureLibrary::instance()->releaseAll();
        data.write("cursors/arrow.bmp", test::encodeImage(test::ImageFormat::Bmp, 32, 32, arrowPixels()));
        data.write("cursors/move.bmp",
                   test::encodeImage(test::ImageFormat::Bmp, 32, 32, std::vector<uint32_t>(32 * 32, 0xff00ff00)));
        // Drops the messages of the setup, so that a test can expect an empty trace.
        graphics.guard.debugOutput().clear();
    }
    void TearDown() override { TextureLibrary::instance()->releaseAll(); }

    platform::HeadlessCursor& system() { return graphics.guard.cursor(); }

    test::GraphicsTestDevice graphics;
    test::DataFolder data;
};

TEST_F(Cursor2DTest, AppliesItsImageFromTheCursorsFolderWithBlackTransparent)
{
    Cursor2D cursor;
    ASSERT_TRUE(cursor.load("arrow.bmp", 15, 15));
    // Hidden first, so that the visibility checked below must come from apply().
    system().show(false);
    cursor.apply();
    EXPECT_EQ(system().imageWidth(), 32);
    EXPECT_EQ(system().imageHeight(), 32);
    EXPECT_EQ(system().hotSpot(), (platform::Point{15, 15}));
    EXPECT_EQ(system().imagePixels(), keyed(arrowPixels()));
    EXPECT_TRUE(system().visible());
    EXPECT_EQ(graphics.trace(), "");
}

TEST_F(Cursor2DTest, AMissingImageKeepsThePreviousOne)
{
    Cursor2D fresh;
    EXPECT_FALSE(fresh.load("nothing.bmp", 1, 1));
    EXPECT_EQ(fresh.surface(), nullptr);
    EXPECT_NE(graphics.trace().find("cursor bitmap not found"), std::string::npos);

    Cursor2D cursor;
    ASSERT_TRUE(cursor.load("arrow.bmp", 0, 0));
    const auto arrow = cursor.surface();
    // The failed load leaves the surface alone but still takes over the new hot spot, as the (3,
    // 4) below shows.
    EXPECT_FALSE(cursor.load("nothing.bmp", 3, 4));
    EXPECT_EQ(cursor.surface(), arrow);
    cursor.apply();
    EXPECT_EQ(system().imagePixels(), keyed(arrowPixels())) << "the arrow still applies";
    EXPECT_EQ(system().hotSpot(), (platform::Point{3, 4}));
}

TEST_F(Cursor2DTest, ARefusedImageIsTracedAndTheCursorShownAnyway)
{
    Cursor2D cursor;
    // The name also works without its extension.
    ASSERT_TRUE(cursor.load("arrow", 0, 0));
    system().refuseImages(true);
    system().show(false);
    cursor.apply();
    EXPECT_NE(graphics.trace().find("error setting cursor"), std::string::npos);
    EXPECT_TRUE(system().visible());
    EXPECT_EQ(system().imageWidth(), 0) << "nothing was taken";

    // A cursor that never loaded an image cannot be set either.
    system().refuseImages(false);
    Cursor2D empty;
    empty.apply();
    // The one request is the refused one from before: a cursor without an image never asks the
    // system.
    EXPECT_EQ(system().imageRequests(), 1);
    EXPECT_EQ(system().imageWidth(), 0);
}

TEST_F(Cursor2DTest, LoadsOfOneImageShareOneTextureAndCopiesOutliveTheirSource)
{
    auto first = std::make_unique<Cursor2D>();
    ASSERT_TRUE(first->load("move.bmp", 15, 15));
    const auto texture = first->surface();
    // The count includes the reference held by this test, so only its change matters. Loading the
    // same image again, with or without the extension, must not add a holder.
    const long holders = texture.use_count();
    ASSERT_TRUE(first->load("move", 15, 15));
    EXPECT_EQ(first->surface(), texture);
    EXPECT_EQ(texture.use_count(), holders) << "one reference per cursor";
    Cursor2D second;
    ASSERT_TRUE(second.load("move.bmp", 0, 0));
    EXPECT_EQ(second.surface(), texture);

    Cursor2D copy = *first;
    std::unique_ptr<Persistable> clone = first->clone();
    EXPECT_EQ(copy.surface(), texture);
    // The copy and the clone hold the texture themselves, so they keep working once the source is
    // destroyed.
    first.reset();
    copy.apply();
    EXPECT_EQ(system().imagePixels(), std::vector<uint32_t>(32 * 32, 0xff00ff00));
    EXPECT_EQ(system().hotSpot(), (platform::Point{15, 15}));
    auto& cloned = dynamic_cast<Cursor2D&>(*clone);
    // The name is kept as given to the last load, without an extension.
    EXPECT_EQ(cloned.cursor(), "move");
    EXPECT_EQ(cloned.surface(), texture);
}

TEST_F(Cursor2DTest, ADefinitionLoadsItsImageWhenRestored)
{
    std::shared_ptr<Cursor2D> cursor;
    ASSERT_TRUE(PersistableFactory::instance()->readObject(
        *test::readerOf("A0\nobject Cursor2D { hotspot = vec2i(15, 15); cursor = \"arrow.bmp\"; }"), cursor))
        << graphics.trace();
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->hotspot(), Vector2i(15, 15));
    ASSERT_NE(cursor->surface(), nullptr);
    // The comparison is exact, so the order of the keys and the tabs count as well.
    EXPECT_EQ(test::documentOf(*cursor),
              "A0\nobject Cursor2D\n{\n\thotspot = vec2i(15, 15);\n\tcursor = \"arrow.bmp\";\n}");

    // An image that is missing fails the restore, as the load does.
    std::shared_ptr<Cursor2D> missing;
    EXPECT_FALSE(PersistableFactory::instance()->readObject(
        *test::readerOf("A0\nobject Cursor2D { cursor = \"gone.bmp\"; }"), missing));
    EXPECT_NE(graphics.trace().find("cursor bitmap not found"), std::string::npos);
}

TEST_F(Cursor2DTest, TheBundledBaseCursorIsAnArrowWithItsTipAtTheTopLeft)
{
    // This test reads the real data folder of the source tree, so the environment variable has to
    // be set for the run.
    const char* source = std::getenv("VX_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    ArchiveManager::instance()->setDataRoot(std::string(source) + "/data");
    Cursor2D base;
    ASSERT_TRUE(base.load("cursor_base.bmp", 0, 0)) << graphics.trace();
    base.apply();
    ASSERT_EQ(system().imageWidth(), 32);
    const auto& pixels = system().imagePixels();
    // Pixels lie row by row, so (3, 8) is entry 8 * 32 + 3 = 259.
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * 32 + x]; };
    // Only the alpha is compared here: the tip must be opaque, in whatever colour.
    EXPECT_EQ(at(0, 0) >> 24, 0xffu) << "the tip points";
    EXPECT_EQ(at(3, 8), 0xffffffffu) << "white inside";
    EXPECT_EQ(at(31, 0), 0u) << "transparent around";
    EXPECT_EQ(at(31, 31), 0u);
}

} // namespace
} // namespace vx
