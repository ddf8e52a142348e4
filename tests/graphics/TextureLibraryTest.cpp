/*
 * Writes small image files into a folder of its own and asks the texture library for them by name,
 * then reads the pixels back from the headless device. This pins down which file a name finds,
 * what is cached and shared, how failures are reported, and which size, format and levels a
 * texture gets. The library is one instance shared by all tests, so the fixture empties its cache
 * before and after each one. Most tests write files first, then call get, then compare the colour,
 * the cache count or the trace.
 */
#include "graphics/TextureFileLoader.h"
#include "graphics/TextureLibrary.h"
#include "brask/io/ArchiveManager.h"
#include "platform/headless/HeadlessGraphicsDevice.h"
#include "support/ImageFiles.h"
#include "support/DataFolder.h"
#include "GraphicsTestDevice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vx {
namespace {

using platform::GraphicsResult;
using test::ImageFormat;

// Colours are written as alpha, red, green, blue, so 0xffff0000 is opaque red. The sides are
// widened before they are multiplied, so the product is not formed in int.
std::vector<uint32_t> solid(int width, int height, uint32_t colour)
{
    return std::vector<uint32_t>(static_cast<size_t>(width) * static_cast<size_t>(height), colour);
}

// The pixels of one level of a texture.
Image levelPixels(const std::shared_ptr<Texture>& texture, int level)
{
    Image image;
    EXPECT_EQ(TextureFileLoader::readLevel(*texture->texture(), level, image), GraphicsResult::Ok);
    return image;
}

// A headless device and a data folder of loose files of our own.
class TextureLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(graphics.start());
        // With an archive open, a name might be answered from there instead of from the loose
        // files of the test.
        ASSERT_FALSE(ArchiveManager::instance()->archive().isOpen());
        // Textures left by an earlier test would be counted by cachedCount and could answer a name
        // that is written anew here.
        library()->releaseAll();
        // Several tests expect an empty trace, so messages from starting the device have to go.
        graphics.guard.debugOutput().clear();
    }
    // TearDown runs before the members are destroyed, so the cached textures are let go while the
    // device still exists.
    void TearDown() override { library()->releaseAll(); }

    static TextureLibrary* library() { return TextureLibrary::instance(); }
    // The path is relative to the data folder and names the subfolder and the extension, while get
    // takes the name without the folder.
    void image(const std::string& path, ImageFormat format, int width, int height, const std::vector<uint32_t>& pixels)
    {
        data.write(path, test::encodeImage(format, width, height, pixels));
    }
    void image(const std::string& path, ImageFormat format, uint32_t colour) { image(path, format, 2, 2, solid(2, 2, colour)); }
    // Turns a false answer into null, so a test can compare the result directly.
    std::shared_ptr<Texture> get(const std::string& name, TextureLibrary::Use use = TextureLibrary::Use::Scene)
    {
        std::shared_ptr<Texture> texture;
        return library()->getTexture(name, texture, use) ? texture : nullptr;
    }

    test::GraphicsTestDevice graphics;
    test::DataFolder data;
};

TEST_F(TextureLibraryTest, NamesWithAndWithoutTheirExtensionShareOneTextureFoundInTheFixedOrder)
{
    image("textures/rock.tga", ImageFormat::Tga, 0xffff0000);
    image("textures/rock.png", ImageFormat::Png, 0xff00ff00);
    data.write("textures/rock.jpeg", test::encodeImage(ImageFormat::Jpg, 2, 2, solid(2, 2, 0xff0000ff)));
    data.write("textures/a.tga", test::encodeImage(ImageFormat::Tga, 2, 2, solid(2, 2, 0xff0000ff)));
    image("textures/a.tga.png", ImageFormat::Png, 0xffffff00);
    // The name with a further extension is preferred to the name with its own one dropped: "a.tga"
    // gives the yellow a.tga.png, not the blue a.tga. "rock.png" and even "rock.bmp", which has no
    // file, fall back to "rock" and find the red TGA, since .tga precedes .png. The extension
    // .jpeg is not one that is dropped, so "rock.jpeg" misses although the file is there.
    const struct {
        const char* name;
        bool found;
        uint32_t colour;  // of the file found
    } cases[] = {
        {"rock.tga", true, 0xffff0000}, {"rock.png", true, 0xffff0000}, {"rock", true, 0xffff0000},
        {"rock.bmp", true, 0xffff0000}, {"rock.jpeg", false, 0},       {"a.tga", true, 0xffffff00},
    };
    // Holds the first texture found for "rock", against which the other spellings are compared.
    std::shared_ptr<Texture> rock;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto texture = get(c.name);
        ASSERT_EQ(texture != nullptr, c.found);
        if (!texture)
            continue;
        EXPECT_EQ(levelPixels(texture, 0).at(0, 0), c.colour);
        if (std::string(c.name).starts_with("rock")) {
            if (!rock)
                rock = texture;
            EXPECT_EQ(texture, rock) << "one texture for every spelling";
        }
    }
    // One entry for "rock" under all its spellings and one for "a.tga"; the miss added none.
    EXPECT_EQ(library()->cachedCount(), 2u);
    EXPECT_EQ(graphics.trace(), "");
}

TEST_F(TextureLibraryTest, TheFirstExtensionInTheOrderWins)
{
    // Each pair: the earlier extension of .dds, .tga, .png, .jpg, .bmp is loaded.
    data.write("textures/one.dds", test::ddsFile(2, 2, solid(2, 2, 0xff112233)));
    image("textures/one.tga", ImageFormat::Tga, 0xffffffff);
    image("textures/two.tga", ImageFormat::Tga, 0xff445566);
    image("textures/two.png", ImageFormat::Png, 0xffffffff);
    image("textures/three.png", ImageFormat::Png, 0xff778899);
    image("textures/three.jpg", ImageFormat::Jpg, 0xffffffff);
    image("textures/four.jpg", ImageFormat::Jpg, 0xff000000);
    image("textures/four.bmp", ImageFormat::Bmp, 0xffffffff);
    image("textures/five.bmp", ImageFormat::Bmp, 0xffaabbcc);
    // The file that should lose is white in each pair, so a wrong choice shows in the colour.
    // "five" has only a .bmp, the last extension tried.
    EXPECT_EQ(levelPixels(get("one"), 0).at(0, 0), 0xff112233u);
    EXPECT_EQ(levelPixels(get("two"), 0).at(0, 0), 0xff445566u);
    EXPECT_EQ(levelPixels(get("three"), 0).at(0, 0), 0xff778899u);
    // JPEG is lossy, so black is checked with some room: without alpha the pixel must stay below
    // 0x101010, where white would give 0xffffff.
    EXPECT_LT(levelPixels(get("four"), 0).at(0, 0) & 0xffffff, 0x101010u) << "the black JPEG, not the white BMP";
    EXPECT_EQ(levelPixels(get("five"), 0).at(0, 0), 0xffaabbccu);
}

TEST_F(TextureLibraryTest, AMissAnswersFalseSilentlyAndCachesNothing)
{
    EXPECT_EQ(get("nowhere"), nullptr);
    EXPECT_EQ(library()->cachedCount(), 0u);
    EXPECT_EQ(graphics.trace(), "");
    // The file appears only after the first request, so a remembered miss would still answer null.
    image("textures/nowhere.png", ImageFormat::Png, 0xff010203);
    auto texture = get("nowhere");
    ASSERT_NE(texture, nullptr) << "the miss was not remembered";
    EXPECT_EQ(get("nowhere.png"), texture);
}

TEST_F(TextureLibraryTest, AFailedDecodeIsTracedAndTriedAgainOnTheNextRequest)
{
    data.write("textures/broken.png", "not a picture");
    EXPECT_EQ(get("broken.png"), nullptr);
    // The trace names the texture without its extension, even though it was asked for with one.
    EXPECT_NE(graphics.trace().find("load texture broken failed: invalid data"), std::string::npos) << graphics.trace();
    EXPECT_EQ(library()->cachedCount(), 0u);
    EXPECT_EQ(graphics.assertions(), 0u) << "no box for a bad file";
    // The good picture takes the place of the bad one under the same path, and the second request
    // has to read it from disk.
    image("textures/broken.png", ImageFormat::Png, 0xff445566);
    auto texture = get("broken");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(levelPixels(texture, 0).at(1, 1), 0xff445566u);
}

TEST_F(TextureLibraryTest, AShortReadIsTracedWithoutItsReason)
{
    // A folder opens like a file on this system, with a size, but gives no bytes.
    std::filesystem::create_directories(data.path() / "textures" / "hollow.dds");
    EXPECT_EQ(get("hollow"), nullptr);
    // The line break right after "failed" is part of the search, so a reason after a colon would
    // not match.
    EXPECT_NE(graphics.trace().find("load texture hollow failed\n"), std::string::npos) << graphics.trace();
    EXPECT_EQ(library()->cachedCount(), 0u);
}

TEST_F(TextureLibraryTest, RunningOutOfMemoryAlsoShowsTheTextureErrorBox)
{
    image("textures/big.png", ImageFormat::Png, 0xff000000);
    // failNext makes just the next creation fail with the given result; the file itself is fine
    // throughout this test.
    graphics.device().state().failNext(platform::HeadlessOperation::CreateTexture, GraphicsResult::InvalidCall);
    EXPECT_EQ(get("big"), nullptr);
    EXPECT_NE(graphics.trace().find("load texture big failed: invalid call"), std::string::npos) << graphics.trace();
    EXPECT_EQ(graphics.assertions(), 0u);

    // The same failure with another result: only running out of memory adds a message box to the
    // trace line.
    graphics.device().state().failNext(platform::HeadlessOperation::CreateTexture, GraphicsResult::OutOfVideoMemory);
    EXPECT_EQ(get("big"), nullptr);
    EXPECT_NE(graphics.trace().find("load texture big failed: out of video memory"), std::string::npos);
    const auto& boxes = graphics.guard.messageBox().shown();
    // A count of one also shows that the invalid call before raised no box.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "texture error");
    EXPECT_EQ(boxes[0].text, "out of video memory");
    // The prepared failure is used up, so this request succeeds, provided the failed one left
    // nothing in the cache.
    EXPECT_NE(get("big"), nullptr) << "and the next request tries again";
}

TEST_F(TextureLibraryTest, OneReadBufferGrowsToTheLargestFile)
{
    // The buffer outlives every test; the reader ignores what follows the pixels.
    const size_t before = library()->readBufferSize();
    const std::string small = test::ddsFile(2, 2, solid(2, 2, 0xff000000)) + std::string(before + 100, 'x');
    const std::string large = small + std::string(1000, 'x');
    data.write("textures/small.dds", small);
    data.write("textures/large.dds", large);
    data.write("textures/small2.dds", small);
    ASSERT_NE(get("small"), nullptr);
    // The buffer takes exactly the length of the file, with no rounding up.
    EXPECT_EQ(library()->readBufferSize(), small.size());
    ASSERT_NE(get("large"), nullptr);
    EXPECT_EQ(library()->readBufferSize(), large.size());
    ASSERT_NE(get("small2"), nullptr);
    // The third file is shorter than the buffer. It still loads although the buffer keeps its
    // larger size, so the reader must not take the buffer's size for the file's.
    EXPECT_EQ(library()->readBufferSize(), large.size()) << "never shrinks";
}

TEST_F(TextureLibraryTest, TexturesAreManagedA8R8G8B8WithTheirWholeChainAtPowerOfTwoSides)
{
    // Sides of 3 and 5 are no powers of two and go up to 4 and 8. One solid colour stays the same
    // through any scaling, so every pixel can be compared exactly.
    image("textures/odd.png", ImageFormat::Png, 3, 5, solid(3, 5, 0xff204060));
    // Any 2 by 2 block of the board holds two white and two black pixels, which makes each smaller
    // level an even grey.
    std::vector<uint32_t> checker(64 * 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            checker[static_cast<size_t>(y) * 64 + x] = (x + y) % 2 ? 0xffffffff : 0xff000000;
    image("textures/checker.png", ImageFormat::Png, 64, 64, checker);

    auto odd = get("odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->width(), 4);
    EXPECT_EQ(odd->height(), 8);
    platform::TextureDesc desc;
    ASSERT_EQ(odd->texture()->levelDesc(0, desc), GraphicsResult::Ok);
    EXPECT_EQ(desc.format, platform::PixelFormat::A8R8G8B8);
    EXPECT_EQ(desc.pool, platform::Pool::Managed);
    // The chain runs 4x8, 2x4, 1x2, 1x1: the shorter side stays at 1 until the longer one gets
    // there.
    EXPECT_EQ(odd->texture()->levelCount(), 4);
    for (int level = 0; level < 4; ++level)
        for (uint32_t p : levelPixels(odd, level).pixels)
            EXPECT_EQ(p, 0xff204060u) << "level " << level;

    auto board = get("checker");
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->texture()->levelCount(), 7);
    // 64 is a power of two already, so the largest level must match the file pixel for pixel.
    EXPECT_EQ(levelPixels(board, 0).pixels, checker);
    // The mean of 0 and 255 is 127.5, which rounds to 0x80; from level 2 on, grey is averaged with
    // grey and stays as it is.
    for (int level = 1; level < 7; ++level)
        for (uint32_t p : levelPixels(board, level).pixels)
            EXPECT_EQ(p, 0xff808080u) << "level " << level;
}

// An interface picture is drawn one to one, so it keeps its picture alone; the scene's keep their
// chain. One file asked for both uses makes two textures, each kept for its own use.
TEST_F(TextureLibraryTest, InterfacePicturesKeepOneLevelAndTheSceneItsWholeChain)
{
    std::vector<uint32_t> picture(48 * 20);
    // The multiplication scatters the colours, so a shifted or differently scaled picture would
    // not compare equal. The lowest bit is set in each pixel, which rules out pure black.
    for (size_t i = 0; i < picture.size(); ++i)
        picture[i] = 0xff000001u | static_cast<uint32_t>(i * 2654435761u >> 8); // never keyed out
    image("textures/panel.png", ImageFormat::Png, 48, 20, picture);
    image("cursors/panel.png", ImageFormat::Png, 48, 20, picture);
    using Use = TextureLibrary::Use;
    // 48 by 20 becomes 64 by 32, whose full chain has 7 levels: 64, 32, 16, 8, 4, 2 and 1 on the
    // longer side.
    const struct {
        Use use;
        int levels;
    } cases[] = {{Use::Scene, 7}, {Use::Interface, 1}, {Use::Cursor, 1}};
    std::vector<std::shared_ptr<Texture>> made;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.use));
        const auto texture = get("panel", c.use);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width(), 64);
        EXPECT_EQ(texture->height(), 32);
        EXPECT_EQ(texture->texture()->levelCount(), c.levels);
        EXPECT_EQ(get("panel.png", c.use), texture) << "shared by every user of the use";
        // Compares with the textures of the earlier uses, which must not be handed out for this
        // one.
        for (const auto& other : made)
            EXPECT_NE(other, texture);
        made.push_back(texture);
    }
    // The uses differ in their levels, not in the picture: the largest level is scaled alike for
    // all of them.
    EXPECT_EQ(levelPixels(made[1], 0).pixels, levelPixels(made[0], 0).pixels);
    EXPECT_EQ(levelPixels(made[2], 0).pixels, levelPixels(made[0], 0).pixels);
}

TEST_F(TextureLibraryTest, CursorsComeFromTheirOwnFolderWithOpaqueBlackKeyedOut)
{
    // The same name in both folders: the cache must never hand one for the other, in either order.
    const std::vector<uint32_t> pixels = {0xff000000, 0xffffffff, 0xff010101, 0x80000000};
    image("cursors/arrow.bmp", ImageFormat::Bmp, 2, 2, pixels);
    image("textures/arrow.bmp", ImageFormat::Bmp, 2, 2, pixels);
    image("cursors/hand.bmp", ImageFormat::Bmp, 2, 2, pixels);
    image("textures/hand.bmp", ImageFormat::Bmp, 2, 2, pixels);

    // "arrow" is asked for as a cursor first and "hand" as a scene texture first, so both orders
    // of filling the cache are covered.
    auto cursor = get("arrow.bmp", TextureLibrary::Use::Cursor);
    auto texture = get("arrow.bmp", TextureLibrary::Use::Scene);
    auto handTexture = get("hand", TextureLibrary::Use::Scene);
    auto handCursor = get("hand", TextureLibrary::Use::Cursor);
    ASSERT_TRUE(cursor && texture && handTexture && handCursor);
    EXPECT_NE(cursor, texture);
    EXPECT_NE(handCursor, handTexture);
    // The keyed pixel loses its alpha as well and becomes fully transparent; the other three pass
    // unchanged.
    const std::vector<uint32_t> keyed = {0x00000000, 0xffffffff, 0xff010101, 0x80000000};
    EXPECT_EQ(levelPixels(cursor, 0).pixels, keyed);
    EXPECT_EQ(levelPixels(handCursor, 0).pixels, keyed);
    // The scene's copy keeps its opaque black, so the keying belongs to the cursor use and not to
    // the BMP format.
    EXPECT_EQ(levelPixels(texture, 0).pixels, pixels);
    EXPECT_EQ(levelPixels(handTexture, 0).pixels, pixels);
    EXPECT_EQ(get("arrow", TextureLibrary::Use::Cursor), cursor);

    // A cursor image only in "cursors" is no texture.
    image("cursors/only.bmp", ImageFormat::Bmp, 0xff000000);
    EXPECT_NE(get("only", TextureLibrary::Use::Cursor), nullptr);
    EXPECT_EQ(get("only", TextureLibrary::Use::Scene), nullptr);
}

TEST_F(TextureLibraryTest, NamesNeverLeaveTheDataFolder)
{
    // This file lies next to the textures folder, exactly where "../secret" would lead if the name
    // were simply joined to the path. The null answer therefore comes from the name, not from a
    // missing file.
    image("secret.png", ImageFormat::Png, 0xff000000);
    EXPECT_EQ(get("../secret"), nullptr);
    EXPECT_EQ(get("/etc/passwd"), nullptr);
    EXPECT_EQ(library()->cachedCount(), 0u);
}

} // namespace
} // namespace vx
