// A list view drawn on Mesa: the list of the list tests, restored from its definition with colour
// looks, at (10, 10) of a 256 x 256 render target that stands for the whole screen.
#include "InkBox.h"
#include "UiDrawingTest.h"
#include "ui/ListViewFixture.h"

#include "support/Persistence.h"
#include "ui/ButtonControl.h"
#include "ui/ListView.h"
#include "ui/WindowColor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vx {
namespace listViewDrawingTest {

using test::InkBox;
using test::inkOf;

constexpr int screen = 256;
constexpr int listX = 10;
constexpr int listY = 10;

// Colours of their own: the materials are cached by colour across the program's tests.
constexpr uint32_t backdropColour = 0xff101418;
constexpr uint32_t headerColour = 0xff503070;
constexpr uint32_t selectionColour = 0xff1848a8;
constexpr uint32_t sliderColour = 0xff38b058;

std::string colourLook(uint32_t argb)
{
    const auto channel = [argb](int shift) { return std::to_string(static_cast<float>((argb >> shift) & 0xff) / 255.0f); };
    return "object WindowColor { color = vec4(" + channel(16) + ", " + channel(8) + ", " + channel(0) + ", 1); }";
}

// White glyph ink, which none of the looks comes near.
bool glyph(uint32_t argb)
{
    return ((argb >> 16) & 0xFF) > 0xB0 && ((argb >> 8) & 0xFF) > 0xB0 && (argb & 0xFF) > 0xB0;
}

class ListViewDrawingTest : public test::UiDrawingTest {
protected:
    ListViewDrawingTest() : UiDrawingTest(screen, screen) {}
    void SetUp() override
    {
        UiDrawingTest::SetUp();
        if (HasFatalFailure())
            return;
        backdrop->size = {screen, screen};
        auto dark = std::make_shared<WindowColor>();
        dark->setColor({16 / 255.0f, 20 / 255.0f, 24 / 255.0f, 1.0f});
        backdrop->setVisual(dark);
        windows->setVisualQuad(*dark);
    }
    // The looks, fonts and quad hold device objects: they go before the device.
    void TearDown() override
    {
        backdrop.reset();
        UiDrawingTest::TearDown();
    }

    Image draw()
    {
        const platform::Rect whole{0, 0, screen, screen};
        backdrop->layout({screen, screen}, whole);
        backdrop->update(0.016f, whole);
        return frame(*backdrop);
    }

    std::shared_ptr<Window> backdrop = std::make_shared<Window>();
};

TEST_F(ListViewDrawingTest, ThePressedRowsBandTheCellsTextsAndTheSliderShowWhereTheyBelong)
{
    test::ListViewLooks looks{colourLook(selectionColour), colourLook(headerColour), colourLook(sliderColour)};
    auto list = test::objectFromText<ListView>(test::listViewDefinition(looks));
    ASSERT_TRUE(list);
    std::shared_ptr<Window> slider;
    ASSERT_TRUE(list->findDescendant("slider", slider));
    for (WindowVisual* look : {list->selectionVisual.get(), list->headerVisual.get(), slider->visual.get()}) {
        ASSERT_TRUE(look);
        windows->setVisualQuad(*look);
    }
    list->position = {listX, listY};
    backdrop->addChild(false, list);

    std::vector<ListRow> rows;
    for (int i = 0; i < 25; ++i)
        rows.push_back({i, {{"Row " + std::to_string(i), 0}, {std::to_string(100 + i), 0}}});
    list->setRows(rows);
    for (int i = 0; i < 5; ++i)
        dynamic_cast<ButtonControl&>(*list->scrollbar->downWindow).click();
    list->getRowButtons().at(3)->click();
    ASSERT_EQ(list->getSelectedIndex(), 8);

    const Image picture = draw();
    const int rowsTop = listY + 20;

    // The highlight's colour fills slot 3's band wherever no glyph is, and no other band.
    const auto selected = [](uint32_t p) { return colourNear(p, selectionColour, 2); };
    const InkBox band = inkOf(picture, selected);
    ASSERT_FALSE(band.empty()) << trace();
    EXPECT_EQ(band.top, rowsTop + 3 * 20);
    EXPECT_EQ(band.bottom, rowsTop + 4 * 20 - 1);
    EXPECT_EQ(band.left, listX);
    int plain = 0;
    for (int y = band.top; y <= band.bottom; ++y)
        for (int x = listX; x < listX + 180; ++x)
            plain += selected(picture.at(x, y)) || glyph(picture.at(x, y)) ? 0 : 1;
    EXPECT_LT(plain, 180 * 20 / 5) << "besides the glyphs' edges, the band is the highlight's colour";

    // Every visible cell shows its text's glyphs inside its own rectangle.
    for (int slot = 0; slot < 10; ++slot) {
        for (const auto& [left, width] : {std::pair{0, 120}, std::pair{120, 60}}) {
            int ink = 0;
            for (int y = rowsTop + slot * 20; y < rowsTop + (slot + 1) * 20; ++y)
                for (int x = listX + left; x < listX + left + width; ++x)
                    ink += glyph(picture.at(x, y)) ? 1 : 0;
            EXPECT_GT(ink, 10) << "slot " << slot << " column at " << left;
        }
    }

    // The header's colour above the rows, with its captions.
    EXPECT_TRUE(colourNear(picture.at(listX + 100, listY + 1), headerColour, 2));

    // The slider: a thumb of 10/25 of the 166-pixel track, at 5/15 of its travel of 100.
    const InkBox thumb = inkOf(picture, [](uint32_t p) { return colourNear(p, sliderColour, 2); });
    ASSERT_FALSE(thumb.empty());
    const int trackTop = rowsTop + 17;
    EXPECT_EQ(thumb.left, listX + 180);
    EXPECT_EQ(thumb.right, listX + 195);
    EXPECT_EQ(thumb.top, trackTop + static_cast<int>(5.0f / 15.0f * 100.0f));
    EXPECT_EQ(thumb.bottom - thumb.top + 1, 66);
}

} // namespace listViewDrawingTest
} // namespace vx
