// The purchase window and the unit card drawn on Mesa from the shipped definitions, with the
// shipped unit table and art. Frames go to the test-output folder as purchase-*.png.
#include "ScreenDrawingTest.h"
#include "app/screens/Purchase.h"
#include "brask/io/DocumentText.h"
#include "brask/io/FileInput.h"
#include "brask/io/PersistableFactory.h"
#include "support/ImageFiles.h"
#include "world/DefinedUnitFactory.h"
#include "world/HexMap.h"
#include "world/PlayerSlot.h"
#include "world/Unit.h"
#include "world/VisionBuff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vx {
namespace purchaseDrawingTest {


// Pixels within the rectangle (3 pixels in from its edges) that pass the test.
int countPixels(const Image& picture, const platform::Rect& r, const std::function<bool(uint32_t)>& test)
{
    int count = 0;
    for (int y = std::max(r.top + 3, 0); y < std::min(r.bottom - 3, picture.height); ++y)
        for (int x = std::max(r.left + 3, 0); x < std::min(r.right - 3, picture.width); ++x)
            if (test(picture.at(x, y)))
                ++count;
    return count;
}

// Ink of a font's colour: each channel within the tolerance (anti-aliased edges fall outside).
std::function<bool(uint32_t)> inkOf(const Vector3i& colour, int tolerance = 40)
{
    return [colour, tolerance](uint32_t argb) {
        const int r = static_cast<int>((argb >> 16) & 0xFF);
        const int g = static_cast<int>((argb >> 8) & 0xFF);
        const int b = static_cast<int>(argb & 0xFF);
        return std::abs(r - colour.x) <= tolerance && std::abs(g - colour.y) <= tolerance &&
               std::abs(b - colour.z) <= tolerance;
    };
}

class PurchaseDrawingTest : public test::ScreenDrawingTest {
protected:
    PurchaseDrawingTest() : ScreenDrawingTest(800, 600) {}
    void SetUp() override
    {
        ScreenDrawingTest::SetUp();
        if (HasFatalFailure())
            return;
        data.copyBundled("textures");
        const char* source = std::getenv("VX_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        auto table = std::make_shared<DefinedUnitFactory>();
        ASSERT_TRUE(table->loadTables(std::make_shared<FileInput>(std::string(source) + "/data/units.txt")));
        PersistableFactory::instance()->addDefinedFactory(table);
    }
    void TearDown() override
    {
        PersistableFactory::instance()->clearDefinedFactories();
        ScreenDrawingTest::TearDown();
    }

    // What the headquarters of the local player's slot on "outpost" sells.
    static std::vector<std::string> outpostMenu()
    {
        std::ifstream file(std::string(std::getenv("VX_SOURCE_DIR")) + "/data/maps/outpost.bp2");
        std::stringstream text;
        text << file.rdbuf();
        HexMap outpost;
        EXPECT_TRUE(DocumentText::read(text.str(), outpost));
        return outpost.slots.empty() ? std::vector<std::string>{} : outpost.slots.front().purchaseMenu;
    }
};

TEST_F(PurchaseDrawingTest, TheHeadquartersWindowDrawsCostsBeyondTheGoldInTheIsfFont)
{
    std::shared_ptr<Purchase> purchase;
    ASSERT_TRUE(PersistableFactory::instance()->restore("ui/main/purchaseMenu", purchase));
    const std::vector<std::string> menu = outpostMenu();
    ASSERT_GT(menu.size(), 2u);
    int32_t dearest = 0;
    for (const auto& name : menu) {
        ASSERT_TRUE(purchase->menu->addUnit(name)) << name;
        dearest = std::max(dearest, purchase->menu->getItems().back()->costValue);
    }
    purchase->menu->setGold(dearest - 1);
    // Hover over the first unit: its card and notes are shown.
    purchase->menu->getItems().front()->onMouseOverStart();
    ASSERT_NE(purchase->unitDetails->title->text, "");

    const Image picture = drawOnScreen(purchase);
    EXPECT_TRUE(test::saveTestPicture("purchase-window", picture.width, picture.height, picture.pixels));
    const Vector3i affordable = purchase->menu->costFont->color;
    const Vector3i beyond = purchase->menu->isfFont->color;
    for (const auto& item : purchase->menu->getItems()) {
        const platform::Rect& cost = item->cost->absoluteRect;
        const bool short_ = item->costValue > dearest - 1;
        EXPECT_GT(countPixels(picture, cost, inkOf(short_ ? beyond : affordable)), 5) << item->name;
        EXPECT_EQ(countPixels(picture, cost, inkOf(short_ ? affordable : beyond)), 0) << item->name;
    }
    // Every icon is its unit's picture: the light silhouette on the dark tile.
    for (const auto& item : purchase->menu->getItems())
        EXPECT_GT(countPixels(picture, item->icon->absoluteRect, inkOf({196, 204, 186}, 12)), 20) << item->name;
    // The card shows the hovered unit's title in light ink.
    EXPECT_GT(test::inkWithin(picture, purchase->unitDetails->title->absoluteRect).count, 10);
    EXPECT_GT(test::inkWithin(picture, purchase->notes->absoluteRect).count, 10);
}

TEST_F(PurchaseDrawingTest, TheCardOfABuffedUnitDrawsItsVisionDeltaInThePlusFont)
{
    std::shared_ptr<UnitDetails2> card;
    ASSERT_TRUE(PersistableFactory::instance()->restore("ui/main/unitDetails", card));
    std::shared_ptr<Unit> hero;
    ASSERT_TRUE(PersistableFactory::instance()->restore("units/reconhero", hero));
    hero->resetState();
    auto sight = std::make_shared<VisionBuff>();
    sight->modifier = 2;
    hero->buffs.add(sight);
    card->showUnit(*hero);
    ASSERT_EQ(card->visionDelta->text, "+2");

    const Image picture = drawOnScreen(card);
    EXPECT_TRUE(test::saveTestPicture("purchase-unitcard", picture.width, picture.height, picture.pixels));
    EXPECT_GT(countPixels(picture, card->visionDelta->absoluteRect, inkOf(card->plusFont->color)), 5);
    EXPECT_EQ(countPixels(picture, card->visionDelta->absoluteRect, inkOf(card->minusFont->color)), 0);
    // The hero badge is drawn in its gold.
    EXPECT_GT(countPixels(picture, card->rank->absoluteRect, inkOf({242, 196, 52}, 30)), 10);
}

// Every unit's description shows whole in its button: the Infantry's takes two rows, and no row
// of any is cut by the edges of its place (ink on its first or last row of pixels).
TEST_F(PurchaseDrawingTest, EveryDescriptionShowsWholeInItsButton)
{
    std::shared_ptr<Purchase> purchase;
    ASSERT_TRUE(PersistableFactory::instance()->restore("ui/main/purchaseMenu", purchase));
    const std::vector<std::string> menu = outpostMenu();
    ASSERT_NE(std::find(menu.begin(), menu.end(), "infantry"), menu.end());
    for (const auto& name : menu)
        ASSERT_TRUE(purchase->menu->addUnit(name)) << name;
    const Image picture = drawOnScreen(purchase);
    EXPECT_TRUE(test::saveTestPicture("purchase-descriptions", picture.width, picture.height, picture.pixels));

    const platform::Rect list = purchase->menu->absoluteRect;
    for (const auto& item : purchase->menu->getItems()) {
        SCOPED_TRACE(item->name);
        const TextControl& desc = *item->desc;
        ASSERT_FALSE(desc.text.empty());
        const Vector2i needed = desc.font->measureText(desc.text, desc.size.x);
        EXPECT_LE(needed.y, desc.size.y) << "\"" << desc.text << "\" needs " << needed.y << " pixels";
        if (item->name == "infantry") {
            EXPECT_GT(needed.y, desc.font->measureText("Ag", desc.size.x).y) << "two rows";
        }
        const platform::Rect& r = desc.absoluteRect;
        EXPECT_TRUE(r.bottom <= item->absoluteRect.bottom && item->absoluteRect.bottom <= list.bottom)
            << "the button and its description inside the list";
        const auto inkOnRow = [&](int y) {
            int count = 0;
            for (int x = r.left; x < r.right; ++x)
                count += inkOf(desc.font->color)(picture.at(x, y)) ? 1 : 0;
            return count;
        };
        int ink = 0;
        for (int y = r.top; y < r.bottom; ++y)
            ink += inkOnRow(y);
        EXPECT_GT(ink, 20) << "the description is drawn";
        EXPECT_EQ(inkOnRow(r.top), 0) << "a row cut at the top";
        EXPECT_EQ(inkOnRow(r.bottom - 1), 0) << "a row cut at the bottom";
    }
}

} // namespace purchaseDrawingTest
} // namespace vx
