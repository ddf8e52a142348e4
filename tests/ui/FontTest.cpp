/*
 * Checks how a Font turns its settings into device text draws, how the FontManager shares device
 * fonts between Fonts, and what happens when a file or font fails or the device is lost. Draws go
 * to a headless device that records the accepted ones, and the tests read that record back through
 * texts(). The font cache and the data root belong to singletons, so the fixture empties the one
 * and swaps the other around every test. A Font gets its device font at the first measuring or
 * drawing, so the order of setting fields and drawing matters.
 */
#include "brask/io/PersistableFactory.h"
#include "graphics/GraphicsTestDevice.h"
#include "graphics/VolatileManager.h"
#include "platform/graphics/DeviceFont.h"
#include "platform/graphics/TextFlags.h"
#include "support/Persistence.h"
#include "support/TempDir.h"
#include "ui/Font.h"
#include "ui/FontManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace vx {
namespace {

using platform::HeadlessTextDraw;
using platform::Rect;
namespace TextFlags = platform::TextFlags;

// A headless device, the bundled data folder as the data root and an empty font cache.
class FontTest : public ::testing::Test {
protected:
    // The old root is read before the new one is set, so the destructor can put it back. Without
    // VX_SOURCE_DIR the data folder is looked for under the working directory.
    FontTest()
    {
        const char* source = std::getenv("VX_SOURCE_DIR");
        oldRoot_ = ArchiveManager::instance()->dataRoot();
        ArchiveManager::instance()->setDataRoot(std::string(source ? source : ".") + "/data");
        FontManager::instance()->releaseAll();
    }
    // This body runs before the members are destroyed, so the cached fonts are released while the
    // device still exists.
    ~FontTest() override
    {
        FontManager::instance()->releaseAll();
        ArchiveManager::instance()->setDataRoot(oldRoot_);
    }
    void SetUp() override { ASSERT_TRUE(device.start()); }

    const std::vector<HeadlessTextDraw>& texts() { return device.device().state().texts; }

    test::GraphicsTestDevice device;

private:
    std::string oldRoot_;
};

// Compared character for character with what the Font writes, so the first line, the tabs and the
// order of the keys all matter.
const std::string allKeys = R"(A0
object Font
{
	color = vec3i(10, 20, 30);
	fontSize = 14;
	name = "DejaVu Sans";
	bold = true;
	vcenter = true;
	outline = true;
	outlineColor = vec3i(1, 2, 3);
	justification = "right";
})";

TEST_F(FontTest, KeysAndDefaults)
{
    Font plain;
    EXPECT_TRUE(plain.refreshNeeded);
    EXPECT_EQ(plain.justification, Justification::left);
    EXPECT_EQ(plain.color, (Vector3i{255, 255, 255}));
    EXPECT_EQ(plain.outlineColor, (Vector3i{0, 0, 0}));
    EXPECT_EQ(plain.fontSize, 8);
    EXPECT_EQ(plain.name, "Arial");
    EXPECT_FALSE(plain.bold || plain.outline || plain.vcenter);
    EXPECT_FLOAT_EQ(plain.alpha, 1.0f);
    EXPECT_FALSE(plain.deviceFont());

    std::shared_ptr<Font> font;
    ASSERT_TRUE(PersistableFactory::instance()->readObject(*test::readerOf(allKeys), font));
    EXPECT_EQ(font->color, (Vector3i{10, 20, 30}));
    EXPECT_EQ(font->fontSize, 14);
    EXPECT_EQ(font->name, "DejaVu Sans");
    EXPECT_TRUE(font->bold && font->vcenter && font->outline);
    EXPECT_EQ(font->outlineColor, (Vector3i{1, 2, 3}));
    EXPECT_EQ(font->justification, Justification::right);
    // Written back in binding order; alpha is never stored.
    font->alpha = 0.25f;
    EXPECT_EQ(test::documentOf(*font), allKeys);

    // A copy shares the device font and keeps its own colour.
    font->measureText("x");
    // Measuring alone is enough to fetch the device font.
    ASSERT_TRUE(font->deviceFont());
    std::unique_ptr<Persistable> copy = font->clone();
    auto& copied = dynamic_cast<Font&>(*copy);
    EXPECT_EQ(copied.deviceFont(), font->deviceFont());
    EXPECT_FALSE(copied.refreshNeeded);
}

TEST_F(FontTest, OneDeviceFontPerSizeFaceAndWeightInKeyOrder)
{
    Font red;
    red.name = "DejaVu Sans";
    red.fontSize = 16;
    red.color = {255, 0, 0};
    // Copied before either has a device font, so the equal pointers below come from the cache and
    // not from the copying.
    Font blue = red;
    blue.color = {0, 0, 255};
    red.drawText("a", {0, 0, 100, 20});
    blue.drawText("a", {0, 0, 100, 20});
    EXPECT_EQ(red.deviceFont(), blue.deviceFont());
    ASSERT_EQ(texts().size(), 2u);
    EXPECT_EQ(texts()[0].color, 0xFFFF0000u);
    EXPECT_EQ(texts()[1].color, 0xFF0000FFu);

    // Five requests for four keys, since Arial 12 regular comes twice; with the DejaVu Sans 16 of
    // the draws the cache ends with five entries.
    for (const auto& [face, size, bold] : std::vector<std::tuple<std::string, int, bool>>{
             {"arial", 12, false}, {"Arial", 12, true}, {"Arial", 12, false}, {"Zed", 10, false}, {"Arial", 12, false}}) {
        EXPECT_TRUE(FontManager::instance()->getFont(face, size, bold));
    }
    std::vector<FontKey> keys;
    for (const auto& [key, font] : FontManager::instance()->cache())
        keys.push_back(key);
    // Faces differing only in case are two entries; "A" sorts before "a".
    const std::vector<FontKey> expected{{"Zed", false, 10}, {"Arial", false, 12}, {"Arial", true, 12},
                                        {"arial", false, 12}, {"DejaVu Sans", false, 16}};
    // The order goes by size first, then face, then weight: Zed 10 comes before Arial 12, bold
    // Arial before regular arial, and regular Arial before bold Arial.
    EXPECT_EQ(keys, expected);
}

TEST_F(FontTest, FaceSizeAndWeightSettleAtFirstUseTheRestIsReadAtEveryDraw)
{
    Font font;
    font.name = "DejaVu Sans";
    font.fontSize = 12;
    font.drawText("Hello", {0, 0, 200, 50});
    // Fetched at size 12, so the changes of size, weight and face below come too late for this
    // Font.
    auto first = font.deviceFont();
    font.fontSize = 30;
    font.bold = true;
    font.name = "DejaVu Serif";
    font.color = {1, 2, 3};
    font.justification = Justification::center;
    font.vcenter = true;
    font.alpha = 0.5f;
    font.drawText("Hello", {0, 0, 200, 50});
    EXPECT_EQ(font.deviceFont(), first);
    ASSERT_EQ(texts().size(), 2u);
    const HeadlessTextDraw& later = texts()[1];
    EXPECT_EQ(later.pixelHeight, 12);
    EXPECT_FALSE(later.bold);
    // Half of 255 is 127.5 and the fraction is dropped, giving 7F in front of 01, 02, 03.
    EXPECT_EQ(later.color, 0x7F010203u);
    EXPECT_EQ(later.flags, TextFlags::Center | TextFlags::WordBreak | TextFlags::VCenter);
    ASSERT_EQ(later.lineBoxes.size(), 1u);
    // Centred both ways in the rectangle.
    EXPECT_NEAR(later.lineBoxes[0].left + later.lineBoxes[0].right, 200, 1);
    // A box centred between 0 and 50 has edges that add up to 50, for example 19 and 31; the
    // tolerance of 1 allows for an odd pixel left over.
    EXPECT_NEAR(later.lineBoxes[0].top + later.lineBoxes[0].bottom, 50, 1);
}

TEST_F(FontTest, DrawFlagsAndAlpha)
{
    // alphaByte is alpha times 255 cut down to a whole number: 0.999 gives 254.745 and so FE, not
    // FF.
    const struct {
        Justification justification;
        bool vcenter;
        float alpha;
        uint32_t flags;
        uint32_t alphaByte;
    } cases[] = {
        {Justification::none, false, 1.0f, TextFlags::Left | TextFlags::WordBreak, 0xFF},
        {Justification::left, true, 0.5f, TextFlags::Left | TextFlags::WordBreak | TextFlags::VCenter, 0x7F},
        {Justification::center, false, 0.0f, TextFlags::Center | TextFlags::WordBreak, 0x00},
        {Justification::right, true, 0.999f, TextFlags::Right | TextFlags::WordBreak | TextFlags::VCenter, 0xFE},
    };
    for (const auto& c : cases) {
        Font font;
        font.justification = c.justification;
        font.vcenter = c.vcenter;
        font.alpha = c.alpha;
        font.color = {0x11, 0x22, 0x33};
        font.drawText("word", {5, 6, 105, 46});
        ASSERT_FALSE(texts().empty());
        const HeadlessTextDraw& d = texts().back();
        EXPECT_EQ(d.flags, c.flags) << static_cast<int>(c.justification);
        EXPECT_EQ(d.color, (c.alphaByte << 24) | 0x112233u);
        EXPECT_EQ(d.rect, (Rect{5, 6, 105, 46}));
        EXPECT_EQ(d.text, "word");
    }
    // "none" lands where "left" does.
    EXPECT_EQ(texts()[0].lineBoxes[0].left, 5);
    // Each case draws once, as no outline is set, so the index of a draw is the index of its case.
    EXPECT_EQ(texts()[1].lineBoxes[0].left, 5);
    EXPECT_EQ(texts()[3].lineBoxes[0].right, 105);
}

TEST_F(FontTest, AnOutlineIsFourDiagonalCopiesThenTheTextOnePixelRight)
{
    Font font;
    font.outline = true;
    font.color = {255, 255, 0};
    font.outlineColor = {0, 0, 128};
    font.alpha = 0.5f;
    font.drawText("Outlined", {10, 20, 110, 40});
    ASSERT_EQ(texts().size(), 5u);
    // For a rectangle at 10, 20 the text goes to 11, 20 and the copies sit one pixel from it on
    // both axes: 10, 19, then 12, 19, then 10, 21, then 12, 21. No copy starts left of the given
    // rectangle.
    const Rect expected[] = {{10, 19, 110, 39}, {12, 19, 112, 39}, {10, 21, 110, 41}, {12, 21, 112, 41},
                             {11, 20, 111, 40}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(texts()[i].rect, expected[i]) << i;
        EXPECT_EQ(texts()[i].color, i < 4 ? 0x7F000080u : 0x7FFFFF00u) << i;
    }
    // The text itself lands one pixel right of where it lands without the outline.
    Font plain;
    plain.drawText("Outlined", {10, 20, 110, 40});
    // Index 4 is the outlined text itself and index 5 the plain Font's single draw.
    EXPECT_EQ(texts()[4].lineBoxes[0].left, texts()[5].lineBoxes[0].left + 1);
}

TEST_F(FontTest, MeasuringWrapsAt2048Pixels)
{
    Font font;
    font.fontSize = 16;
    const Vector2i one = font.measureText("One line");
    EXPECT_GT(one.x, 0);
    EXPECT_EQ(one.y, 16);
    EXPECT_EQ(font.measureText("One\nline").y, 32);
    // Outline and centring add nothing.
    font.outline = true;
    font.vcenter = true;
    EXPECT_EQ(font.measureText("One line"), one);

    std::string longText;
    // Adds 15 characters a turn and stops at 2010, enough text for at least three lines.
    while (longText.size() < 2000)
        longText += "wrapping words ";
    const Vector2i wrapped = font.measureText(longText);
    EXPECT_LE(wrapped.x, 2048);
    // The lower bound shows that lines are filled close to the limit rather than broken early.
    EXPECT_GT(wrapped.x, 1500);
    EXPECT_GE(wrapped.y, 3 * 16);
    EXPECT_EQ(wrapped.y % 16, 0);
    // A word longer than the width breaks too.
    EXPECT_LE(font.measureText(std::string(1000, 'W')).x, 2048);
    EXPECT_EQ(font.measureText(""), (Vector2i{0, 0}));
    // Measuring draws nothing.
    EXPECT_TRUE(texts().empty());
}

TEST_F(FontTest, LoadsTheStartUpFilesAndTracesAMissingOne)
{
    // The order matters, as loading goes through the list from the front and stops at a failure.
    EXPECT_EQ(FontManager::startupFontFiles(),
              (std::vector<std::string>{"carbon.ttf", "DejaVuSans.ttf", "gunplay.ttf", "9SALERNO.ttf", "Godzilla.ttf",
                                        "bookserif.otf"}));
    EXPECT_TRUE(FontManager::loadStartupFonts());
    EXPECT_EQ(device.trace().find("failed loading font"), std::string::npos) << device.trace();
    // The families they state can now be asked for by name.
    Font book;
    book.name = "URW Bookman";
    book.drawText("x", {0, 0, 10, 10});
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0].face, "URW Bookman");

    EXPECT_FALSE(FontManager::loadFontFile("missing.ttf"));
    EXPECT_NE(device.trace().find("failed loading font missing.ttf"), std::string::npos) << device.trace();
}

TEST_F(FontTest, EmptyAndBrokenFontFilesFail)
{
    test::TempDir dir;
    // Files go under fonts/ because loadFontFile is given bare names and looks in that folder of
    // the data root.
    dir.write("fonts/empty.ttf", "");
    dir.write("fonts/broken.ttf", std::string(500, 'x'));
    ArchiveManager::instance()->setDataRoot(dir.path().string());
    EXPECT_FALSE(FontManager::loadFontFile("empty.ttf"));
    EXPECT_FALSE(FontManager::loadFontFile("broken.ttf"));
    EXPECT_FALSE(FontManager::loadFontFile("../fonts/broken.ttf"));
    EXPECT_NE(device.trace().find("failed loading font empty.ttf"), std::string::npos);
    EXPECT_NE(device.trace().find("failed loading font broken.ttf"), std::string::npos);

    // Start-up stops at the first file that fails.
    dir.write("fonts/carbon.ttf", std::string(500, 'x'));
    EXPECT_FALSE(FontManager::loadStartupFonts());
    EXPECT_NE(device.trace().find("failed loading font carbon.ttf"), std::string::npos);
    // The second file is not in this folder, so trying it would have left its name in the trace.
    EXPECT_EQ(device.trace().find("DejaVuSans.ttf"), std::string::npos);
}

TEST_F(FontTest, AFontThatCannotBeMadeIsSkippedMeasuredEmptyAndTriedAgain)
{
    Font font;
    font.fontSize = 14;
    // Two failures are queued, one for the measuring and one for the first draw; the second draw
    // finds none left.
    for (int i = 0; i < 2; ++i)
        device.device().state().failNext(platform::HeadlessOperation::CreateFont,
                                         platform::GraphicsResult::OutOfVideoMemory);
    EXPECT_EQ(font.measureText("Hello"), (Vector2i{0, 0}));
    font.drawText("Hello", {0, 0, 100, 20});
    EXPECT_TRUE(texts().empty());
    // A failure leaves no entry behind, so the next use goes to the device again.
    EXPECT_TRUE(FontManager::instance()->cache().empty());
    // The next use tries again, and this time it works.
    font.drawText("Hello", {0, 0, 100, 20});
    EXPECT_EQ(texts().size(), 1u);
    EXPECT_EQ(FontManager::instance()->cache().size(), 1u);

    // A height no font can have is refused the same way.
    Font huge;
    huge.fontSize = 100000;
    EXPECT_EQ(huge.measureText("Hello"), (Vector2i{0, 0}));
    EXPECT_EQ(FontManager::instance()->cache().size(), 1u);
}

TEST_F(FontTest, TextDrawsAgainAfterADeviceLossWithoutNewFonts)
{
    Font font;
    font.drawText("before", {0, 0, 100, 20});
    auto held = font.deviceFont();
    device.device().simulateLoss();
    // The volatile objects are told of the loss before the reset, and of the reset after it has
    // succeeded.
    VolatileManager::instance()->deviceLost();
    font.drawText("lost", {0, 0, 100, 20});
    device.device().allowReset();
    ASSERT_EQ(Device::instance()->testCooperativeLevel(), platform::GraphicsResult::DeviceNotReset);
    const auto& p = Device::instance()->presentParameters();
    ASSERT_TRUE(Device::instance()->resetDevice(p.backBufferWidth, p.backBufferHeight, p.backBufferFormat, false));
    VolatileManager::instance()->deviceReset();
    font.drawText("after", {0, 0, 100, 20});
    EXPECT_EQ(font.deviceFont(), held);
    // The draw made while the device was lost is missing here but shows up in the call record as
    // refused.
    ASSERT_EQ(texts().size(), 2u);
    EXPECT_EQ(texts()[0].text, "before");
    EXPECT_EQ(texts()[1].text, "after");
    EXPECT_TRUE(device.device().state().hasCall("drawText 10 ffffffff refused"));
}

} // namespace
} // namespace vx
