// The shipped message and browser dialogs drawn on Mesa, centred on a 640 x 480 render target
// that stands for the whole screen, with a message of two lines.
#include "InkBox.h"

#include "brask/io/PersistableFactory.h"
#include "support/DataFolder.h"
#include "support/DrawingTest.h"
#include "ui/BrowserDialog.h"
#include "ui/FontManager.h"
#include "ui/MessageDialog.h"
#include "ui/ScreenRect.h"
#include "ui/TextButton.h"
#include "ui/WindowColor.h"
#include "ui/WindowManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vx {
namespace dialogDrawingTest {

using test::InkBox;
using test::inkOf;

constexpr int screenWidth = 640;
constexpr int screenHeight = 480;
// Starts at the origin and covers the whole target, so window coordinates are also picture
// coordinates.
const platform::Rect screen{0, 0, screenWidth, screenHeight};

// The label's light text on the dark dialog.
bool textInk(uint32_t argb)
{
    // All three channels must exceed 0x90, so a strongly tinted colour does not count as text
    // however bright one channel is.
    return ((argb >> 16) & 0xFF) > 0x90 && ((argb >> 8) & 0xFF) > 0x90 && (argb & 0xFF) > 0x90;
}

// The text ink inside a rectangle of the picture.
InkBox inkWithin(const Image& picture, const platform::Rect& r)
{
    // The rectangle is clamped to the picture so that no pixel outside it is read, and its right
    // and bottom are exclusive. The edges of the resulting box are inclusive. Check count before
    // relying on them, since without ink they are never set.
    InkBox box;
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, picture.height); ++y)
        for (int x = std::max(r.left, 0); x < std::min(r.right, picture.width); ++x)
            if (textInk(picture.at(x, y))) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
                ++box.count;
            }
    return box;
}

// Expects channels from 0 to 1. There is no clamping, so a larger value would spill into the next
// channel. Adding 0.5 rounds to the nearest: 0.5 becomes 128, and 1 stays 255. The alpha is
// ignored and written as opaque, to match pixels read from the target.
uint32_t argbOf(const Vector4& c)
{
    const auto byte = [](float v) { return static_cast<uint32_t>(v * 255.0f + 0.5f); };
    return 0xff000000u | byte(c.x) << 16 | byte(c.y) << 8 | byte(c.z);
}

class DialogDrawingTest : public test::DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        if (HasFatalFailure())
            return;
        // The files have to be in the data folder before the fonts are loaded and the device
        // objects made.
        data.copyBundled("effects");
        data.copyBundled("fonts");
        data.copyBundled("definitions");
        // The font manager outlives a single test, so fonts left from an earlier one are dropped
        // before loading.
        FontManager::instance()->releaseAll();
        for (const auto& file : FontManager::startupFontFiles())
            ASSERT_TRUE(FontManager::loadFontFile(file)) << file;
        ASSERT_TRUE(WindowManager::instance()->createDeviceObjects());
        ScreenRect::instance()->setRect(screen);
    }
    // The dialogs hold device objects: they go before the device.
    void TearDown() override
    {
        dialogs.clear();
        FontManager::instance()->releaseAll();
        DrawingTest::TearDown();
    }

    // The dialog of the definition with the message in its label, laid out on the screen and drawn
    // on black.
    Image draw(const std::string& definition, const std::string& message, std::shared_ptr<Window>& dialog,
               std::shared_ptr<TextControl>& label)
    {
        std::shared_ptr<Window> restored;
        EXPECT_TRUE(PersistableFactory::instance()->restore(definition, restored)) << trace();
        // The caller's dialog and label stay null here, and it asserts both before using them.
        // Fatal assertions cannot be used in this function because it returns a value.
        if (!restored)
            return {};
        // Held until TearDown, so the caller can still examine rectangles and looks after the
        // drawing.
        dialogs.push_back(restored);
        dialog = restored;
        EXPECT_TRUE(restored->findChild("text", label));
        if (label)
            label->setText(message);
        // On a screen-sized root, as the window manager shows it.
        auto root = std::make_shared<Window>();
        root->size = {screenWidth, screenHeight};
        root->addChild(false, restored);
        dialogs.push_back(root);
        auto target = beginTarget(screenWidth, screenHeight, 0xff000000);
        // Layout gives the windows the absolute rectangles that the caller compares with the
        // picture, so it comes before the render. The root has no visual of its own, which leaves
        // the target black around the dialog.
        root->layout({screenWidth, screenHeight}, screen);
        root->update(0.016f, screen);
        std::vector<Matrix32> transforms;
        EXPECT_EQ(device().beginScene(), platform::GraphicsResult::Ok);
        root->render(transforms, RenderContext{}, 1.0f);
        EXPECT_EQ(device().endScene(), platform::GraphicsResult::Ok);
        Image picture = readTarget(target);
        // The part after the slash names the picture: "ui/okMessageDialog" gives
        // "okMessageDialog". Without a slash, npos + 1 wraps to 0 and the whole name is used.
        savePicture(picture, definition.substr(definition.find('/') + 1));
        return picture;
    }

    test::DataFolder data;
    std::vector<std::shared_ptr<Window>> dialogs;
};

TEST_F(DialogDrawingTest, EachDialogIsCentredWithItsMessageInItsLabelAndItsButtonsWhereDefined)
{
    const struct {
        const char* definition;
        std::vector<std::string> buttons;
    } cases[] = {
        {"ui/okMessageDialog", {"ok"}},
        {"ui/okCancelMessageDialog", {"ok", "cancel"}},
        {"ui/browserDlg", {"ok", "cancel"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.definition);
        std::shared_ptr<Window> dialog;
        std::shared_ptr<TextControl> label;
        const Image picture = draw(c.definition, "Unable to connect to server.\nPlease try again later.", dialog, label);
        ASSERT_EQ(picture.width, screenWidth);
        ASSERT_TRUE(dialog && label);

        // Centred on the screen.
        const platform::Rect& box = dialog->absoluteRect;
        // Equal margins mean that left and right add up to the screen width: a box from 170 to 470
        // gives 640. This works because the screen starts at 0, and it leaves no room for a
        // rounding pixel.
        EXPECT_EQ(box.left + box.right, screenWidth);
        EXPECT_EQ(box.top + box.bottom, screenHeight);
        EXPECT_EQ(picture.at(box.left - 2, (box.top + box.bottom) / 2), 0xff000000u) << "outside is untouched";
        auto back = std::dynamic_pointer_cast<WindowColor>(dialog->visual);
        ASSERT_TRUE(back);
        EXPECT_NE(picture.at(box.left + 3, box.bottom - 3), 0xff000000u) << "the dialog's background";

        // Two lines of glyph ink inside the label's rectangle.
        const platform::Rect& place = label->absoluteRect;
        const InkBox inLabel = inkWithin(picture, place);
        ASSERT_GT(inLabel.count, 100);
        // The message contains a line break, so its ink must reach from the first line down into
        // the second, further than one font size.
        EXPECT_GT(inLabel.bottom - inLabel.top, label->getFont()->fontSize) << "two lines high";

        // Each button in its normal colour where the definition puts it, with its caption on it.
        for (const auto& name : c.buttons) {
            SCOPED_TRACE(name);
            std::shared_ptr<TextButton> button;
            ASSERT_TRUE(dialog->findChild(name, button));
            ASSERT_TRUE(button);
            const platform::Rect& r = button->absoluteRect;
            // The position of a button is relative to its dialog, so the dialog's corner is added.
            EXPECT_EQ(r.left, box.left + button->position.x);
            EXPECT_EQ(r.top, box.top + button->position.y);
            auto look = std::dynamic_pointer_cast<WindowColor>(button->enabledVisual);
            ASSERT_TRUE(look);
            // Sampled just inside two opposite corners, where the caption in the middle does not
            // reach.
            EXPECT_TRUE(colourNear(picture.at(r.left + 2, r.top + 2), argbOf(look->color), 6))
                << std::hex << picture.at(r.left + 2, r.top + 2);
            EXPECT_TRUE(colourNear(picture.at(r.right - 3, r.bottom - 3), argbOf(look->color), 6));
            // Counts light pixels over the whole button, which shows a caption only as long as the
            // look's own colour stays below the ink threshold.
            EXPECT_GT(inkWithin(picture, r).count, 20) << "the caption is drawn over the look";
        }
    }
}

} // namespace dialogDrawingTest
} // namespace vx
