/*
 * Checks two kinds of captioned button: one that makes its own caption child and keeps it over its
 * whole area, and one that copies its text into a child from its definition and fits its width to
 * it on request. Buttons are read from definition text and then resized, updated or restored
 * again, and the caption's rectangle, text and identity are compared. Text is measured with real
 * fonts, so the device has to be started and the font files copied before a font is used.
 */
#include "UiTestTypes.h"
#include "Screens.h"

#include "graphics/GraphicsTestDevice.h"
#include "graphics/TextureLibrary.h"
#include "support/DataFolder.h"
#include "support/Persistence.h"
#include "ui/FontManager.h"
#include "ui/ScreenRect.h"
#include "ui/TextButton.h"
#include "ui/TextControlDr.h"
#include "ui/TextWindowButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace vx;
using namespace vx::test;

namespace {

using vx::test::screen;

// The headless device with the shipped fonts, so that captions measure as they will on screen.
class TextButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The device comes first; the font cache is then emptied so that fonts are made anew for
        // this test's device and folder.
        ASSERT_TRUE(graphics.start());
        FontManager::instance()->releaseAll();
        data.copyBundled("fonts");
        ScreenRect::instance()->setRect(screen);
    }
    void TearDown() override
    {
        // Runs before the fixture's members are destroyed, so the cached fonts and textures are
        // released while the device still exists.
        FontManager::instance()->releaseAll();
        TextureLibrary::instance()->releaseAll();
    }
    // Counts by class and not by name, so a second caption would be found whatever it is called.
    static size_t captionsOf(const Window& button)
    {
        return static_cast<size_t>(std::count_if(button.getChildren().begin(), button.getChildren().end(),
            [](const auto& child) { return std::dynamic_pointer_cast<TextControlDr>(child) != nullptr; }));
    }

    GraphicsTestDevice graphics;
    DataFolder data;
};

const char* const textButtonDefinition = R"(object TextButton
{
	font = object Font { name = "DejaVu Sans"; fontSize = 14; }
	text = "Play";
	enabled = object RecordingVisual { tag = "e"; }
	highlighted = object RecordingVisual { tag = "h"; }
	name = "play";
	position = vec2i(40, 30);
	size = vec2i(120, 32);
}
)";

TEST_F(TextButtonTest, TheCaptionCoversTheButtonAfterAnyResizeAndLetsTheMouseThrough)
{
    auto button = objectFromText<TextButton>(textButtonDefinition);
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->textChild);
    EXPECT_EQ(button->getChildren().back(), button->textChild) << "drawn over the look";
    EXPECT_EQ(button->textChild->text, "Play");
    EXPECT_EQ(button->textChild->getFont(), button->font) << "the same font object";
    EXPECT_TRUE(button->textChild->clickThrough);

    auto root = std::make_shared<Window>();
    root->size = {800, 600};
    root->layout({800, 600}, screen);
    root->addChild(false, button);
    // A layout places the caption at once; frames place it from the button's rectangle of the
    // frame before (windows take their rectangle before their controllers run), so it covers the
    // button again from the second frame after a resize.
    for (Vector2i newSize : {Vector2i{120, 32}, Vector2i{200, 50}, Vector2i{30, 10}}) {
        // Each size is tried twice: once with a layout, then 7 wider and 3 higher with two updates
        // and no layout. A single update would leave the caption on the rectangle of the frame
        // before.
        button->size = newSize;
        root->layout({800, 600}, screen);
        EXPECT_EQ(button->textChild->absoluteRect, button->absoluteRect) << newSize.x;
        button->size = {newSize.x + 7, newSize.y + 3};
        root->update(0.016f, screen);
        root->update(0.016f, screen);
        EXPECT_EQ(button->textChild->absoluteRect, button->absoluteRect) << newSize.x;
        EXPECT_EQ(button->textChild->size, button->size);
    }

    // The mouse over the caption finds the button, whose highlight then shows.
    std::shared_ptr<Window> hit;
    // The last pass left the button 37 x 13 at (40, 30), so it covers x 40 to 77 and y 30 to 43
    // and the point is inside. The caption covers the same area but lets the mouse through, so the
    // search returns the button.
    ASSERT_TRUE(root->hitTest({45, 35}, hit));
    EXPECT_EQ(hit, button);
    hit->executeEvent("mouseOver");
    auto recording = std::dynamic_pointer_cast<RecordingVisual>(button->visual);
    ASSERT_TRUE(recording);
    EXPECT_EQ(recording->tag, "h");
}

TEST_F(TextButtonTest, RestoringAgainKeepsOneCaption)
{
    // The pop-up menu restores items that the factory already restored.
    auto button = objectFromText<TextButton>(textButtonDefinition);
    ASSERT_TRUE(button);
    const auto first = button->textChild;
    // Assigning the field does not reach the caption; the restore that follows copies the new text
    // into the existing child.
    button->text = "Quit";
    button->onRestored();
    EXPECT_EQ(captionsOf(*button), 1u);
    EXPECT_EQ(button->textChild, first);
    EXPECT_EQ(button->textChild->text, "Quit");
    // A second controller would mean that restoring had attached the caption to the button again.
    EXPECT_EQ(button->textChild->getControllers().size(), 1u) << "one attachment";

    // A button without a font gets a caption with none.
    auto bare = std::make_shared<TextButton>();
    // This button was not made by the factory, so the restore that creates the caption is called
    // by hand.
    bare->onRestored();
    ASSERT_TRUE(bare->textChild);
    EXPECT_EQ(bare->textChild->getFont(), nullptr);
}

const char* const textWindowButtonDefinition = R"(object TextWindowButton
{
	text = "OK";
	margin = 6;
	name = "tab";
	size = vec2i(10, 24);
	children = array {
		object Window { name = "enabled"; }
		object Window { name = "disabled"; }
		object Window { name = "highlight"; }
		object TextControlDr { name = "text"; font = object Font { name = "DejaVu Sans"; fontSize = 14; } }
	}
}
)";

TEST_F(TextButtonTest, ATextWindowButtonFitsItsWidthToTheCaptionWithItsMargin)
{
    auto button = objectFromText<TextWindowButton>(textWindowButtonDefinition);
    ASSERT_TRUE(button);
    auto caption = std::dynamic_pointer_cast<TextControlDr>(button->getTextChild());
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->text, "OK") << "the caption is copied in at restore";
    auto font = caption->getFont();
    // The margin of 6 counts on both sides, so the least width of 56 leaves 44 for the text. The
    // caption has to be narrower than that for the least width to apply.
    ASSERT_LT(font->measureText("OK").x, 44);
    button->fitToContent();
    EXPECT_EQ(button->size, (Vector2i{56, 24})) << "a short caption gives the least width";

    const std::string longText = "Reinforcements and supplies";
    const int32_t measured = font->measureText(longText).x;
    // The text must be wider than 44, or the least width would hide the measured one in the check
    // below.
    ASSERT_GT(measured, 44);
    button->setText(longText);
    EXPECT_EQ(caption->text, longText);
    EXPECT_EQ(button->size.x, 56) << "setting the text does not fit";
    button->fitToContent();
    EXPECT_EQ(button->size, (Vector2i{measured + 12, 24}));
    // No layout is called here: fitting must bring the rectangle on the screen up to date along
    // with the size.
    EXPECT_EQ(button->absoluteRect.width(), measured + 12) << "laid out at once";
}

TEST_F(TextButtonTest, ATextWindowButtonWithoutACaptionChildDoesNotFitItself)
{
    auto button = objectFromText<TextWindowButton>(R"(object TextWindowButton
{
	text = "OK";
	margin = 6;
	size = vec2i(10, 24);
	children = array { object Window { name = "enabled"; } }
}
)");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->getTextChild(), nullptr);
    // Without a caption there is nothing to measure, so not even the least width of 56 is applied.
    // The text itself is still stored and can be read back.
    button->fitToContent();
    EXPECT_EQ(button->size, (Vector2i{10, 24}));
    button->setText("Other");
    EXPECT_EQ(button->getText(), "Other");
}

} // namespace
