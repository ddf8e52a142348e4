// The card displays drawn on Mesa from the shipped definitions, without a game: one card of each
// rarity in a card detail (the frame's colour along its border, the name, cost and description
// inked inside their lines) and the collection grid with counts (an owned card's cell brighter
// than the same cell unowned, its count inked beneath it), and the card export of the whole
// catalogue (each JPEG the detail's size, in its card's frame, its name inked). Each picture is
// written to the test-output folder.
#include "CardFrameColours.h"
#include "CardPicturesDrawingTest.h"
#include "app/game/CardDefinition.h"
#include "app/game/CardExport.h"
#include "app/screens/CardDetail.h"
#include "app/screens/CardInventory.h"
#include "brask/io/FileInput.h"
#include "brask/io/PersistableFactory.h"
#include "graphics/ImageDecoder.h"
#include "graphics/TextureLibrary.h"
#include "support/TempDir.h"
#include "ui/DefinedWindowVisualFactory.h"
#include "world/DefinedUnitFactory.h"
#include "world/cards/CardCatalogue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace vx {
namespace cardDisplayDrawingTest {

// Pixels with a bright channel inside the rectangle, 1 px in from its edges: text drawn light on
// the card's dark face.
int brightInk(const Image& picture, const platform::Rect& r)
{
    int count = 0;
    for (int y = r.top + 1; y < r.bottom - 1; ++y)
        for (int x = r.left + 1; x < r.right - 1; ++x) {
            const uint32_t p = picture.at(x, y);
            if (((p >> 16) & 0xFF) > 0xA0 || ((p >> 8) & 0xFF) > 0xA0 || (p & 0xFF) > 0xA0)
                ++count;
        }
    return count;
}

// The mean of red, green and blue over the rectangle less 3 px along each edge.
double meanBrightness(const Image& picture, const platform::Rect& r)
{
    double sum = 0.0;
    int n = 0;
    for (int y = r.top + 3; y < r.bottom - 3; ++y)
        for (int x = r.left + 3; x < r.right - 3; ++x) {
            const uint32_t p = picture.at(x, y);
            sum += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
            ++n;
        }
    return n ? sum / (3.0 * n) : 0.0;
}

class CardDisplayDrawingTest : public test::CardPicturesDrawingTest {
protected:
    CardDisplayDrawingTest() : CardPicturesDrawingTest(800, 600) {}
    void TearDown() override
    {
        detail.reset();
        grid.reset();
        CardPicturesDrawingTest::TearDown();
    }

    std::shared_ptr<CardDetail> detail;
    std::shared_ptr<CardInventory> grid;
};

TEST_F(CardDisplayDrawingTest, OneCardOfEachRarityInItsFrameWithItsTexts)
{
    ASSERT_TRUE(PersistableFactory::instance()->restore(CardDetail::definitionName, detail)) << trace();
    ASSERT_TRUE(detail);
    detail->position = {40, 30};
    detail->resetTransform();
    const struct {
        const char* code;
        int32_t rarity;
    } cases[] = {
        {"barrage", 0},
        {"overdrive", 1},
        {"fullRepair", 2},
        {"lifeline", 3},
        {"grandBattery", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(detail->setCard(c.code)) << trace();
        std::shared_ptr<CardDefinition> definition;
        ASSERT_TRUE(CardDefinition::restore(c.code, definition));
        ASSERT_EQ(definition->desc()->rarity, c.rarity);
        const Image picture = drawOnScreen(detail);
        savePicture(picture, c.code);

        // The frame's colour along its left and top border, 3 px in; black outside.
        const platform::Rect& r = detail->absoluteRect;
        EXPECT_TRUE(colourNear(picture.at(r.left + 3, (r.top + r.bottom) / 2), test::cardFrameColour(c.rarity), 12))
            << std::hex << picture.at(r.left + 3, (r.top + r.bottom) / 2);
        EXPECT_TRUE(colourNear(picture.at((r.left + r.right) / 2, r.top + 3), test::cardFrameColour(c.rarity), 12))
            << std::hex << picture.at((r.left + r.right) / 2, r.top + 3);
        EXPECT_EQ(picture.at(r.left - 3, (r.top + r.bottom) / 2), 0xff000000u);

        // Glyph ink in the name, cost and description; the picture is not the dark face.
        EXPECT_GT(brightInk(picture, detail->nameText->absoluteRect), 40);
        EXPECT_GT(brightInk(picture, detail->costText->absoluteRect), 20);
        EXPECT_GT(brightInk(picture, detail->descText->absoluteRect), 100);
        EXPECT_GT(brightInk(picture, detail->durationText->absoluteRect), 10);
        EXPECT_GT(meanBrightness(picture, detail->image->absoluteRect), 40.0);
        root.reset();
    }
}

TEST_F(CardDisplayDrawingTest, TheCollectionGridShowsOwnedCardsBrighterWithTheirCounts)
{
    ASSERT_TRUE(PersistableFactory::instance()->restore(CardInventory::definitionName, grid)) << trace();
    ASSERT_TRUE(grid);
    ASSERT_GE(grid->slots.size(), 17u);
    for (const auto& slot : grid->slots)
        EXPECT_FALSE(slot->cardName.empty()) << "every catalogue card has its picture";
    grid->position = {20, 20};
    grid->resetTransform();
    // The first card owned twice, the second not at all, the seventeenth three times.
    for (const auto& [index, count] : {std::pair{0, 2}, {1, 0}, {16, 3}}) {
        auto& slot = *grid->slots[static_cast<size_t>(index)];
        slot.count = count;
        slot.refreshCount();
    }
    const Image owned = drawOnScreen(grid);
    savePicture(owned, "counts");
    const platform::Rect first = grid->slots[0]->absoluteRect;
    const platform::Rect second = grid->slots[1]->absoluteRect;
    EXPECT_GT(brightInk(owned, grid->slots[0]->countText->absoluteRect), 5) << "2 beneath the first card";
    EXPECT_GT(brightInk(owned, grid->slots[16]->countText->absoluteRect), 5) << "3 beneath the 17th card";
    EXPECT_EQ(brightInk(owned, grid->slots[1]->countText->absoluteRect), 0) << "no count at 0";
    EXPECT_EQ(grid->slots[16]->absoluteRect.left, 20);
    EXPECT_EQ(grid->slots[16]->absoluteRect.top, 60);

    // The same first cell unowned is darker.
    grid->slots[0]->count = 0;
    grid->slots[0]->refreshCount();
    root.reset();
    const Image unowned = drawOnScreen(grid);
    savePicture(unowned, "none");
    EXPECT_GT(meanBrightness(owned, first), meanBrightness(unowned, first) + 10.0)
        << meanBrightness(owned, first) << " " << meanBrightness(unowned, first);
    EXPECT_GT(meanBrightness(owned, first), meanBrightness(owned, second));
}

TEST_F(CardDisplayDrawingTest, TheWholeCatalogueExportsOnePictureOfEachCardInItsFrame)
{
    test::TempDir folder;
    const std::string cards = folder.file("cards");
    ASSERT_TRUE(writeCardsXml(cards)) << trace();
    std::shared_ptr<CardCatalogue> catalogue;
    ASSERT_TRUE(PersistableFactory::instance()->restore("cards/catalogue", catalogue) && catalogue);
    ASSERT_FALSE(catalogue->cards.empty());
    // Where the detail, laid out at the corner, writes the name.
    ASSERT_TRUE(PersistableFactory::instance()->restore(CardDetail::definitionName, detail) && detail);
    detail->layout({800, 600}, screenRect);
    const platform::Rect name = detail->nameText->absoluteRect;
    const int width = detail->size.x;
    const int height = detail->size.y;

    // Every picture on one sheet, for a person to look at.
    constexpr int columns = 7;
    const int count = static_cast<int>(catalogue->cards.size());
    Image sheet(columns * width, (count + columns - 1) / columns * height, 0xff000000);
    for (int i = 0; i < count; ++i) {
        const std::string& code = catalogue->cards[static_cast<size_t>(i)];
        SCOPED_TRACE(code);
        const std::string bytes = test::fileBytes(cards + "/" + code + ".jpg");
        Image picture;
        ASSERT_EQ(ImageDecoder::decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 4096, picture),
            platform::GraphicsResult::Ok);
        ASSERT_EQ(picture.width, width);
        ASSERT_EQ(picture.height, height);
        std::shared_ptr<CardDefinition> definition;
        ASSERT_TRUE(CardDefinition::restore(code, definition) && definition->desc());
        const uint32_t frame = test::cardFrameColour(definition->desc()->rarity);
        EXPECT_TRUE(colourNear(picture.at(3, height / 2), frame, 16)) << std::hex << picture.at(3, height / 2);
        EXPECT_TRUE(colourNear(picture.at(width / 2, 3), frame, 16)) << std::hex << picture.at(width / 2, 3);
        EXPECT_TRUE(colourNear(picture.at(width - 4, height - 4), frame, 16));
        EXPECT_GT(brightInk(picture, name), 40);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                sheet.at((i % columns) * width + x, (i / columns) * height + y) = picture.at(x, y);
    }
    savePicture(sheet, "sheet");
}

} // namespace cardDisplayDrawingTest
} // namespace vx
