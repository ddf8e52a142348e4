/*
 * Checks four picture-like controls: a progress bar that sizes a child window, a static control
 * that swaps between two looks, a rank control that picks a texture from a table, and a portrait
 * picker that only stores values. Most tests restore a control from a short text definition,
 * change it through its setters or through layout, and compare the resulting sizes, visuals or
 * written document. Pointer comparisons tell a shared or kept object from a newly made one. The
 * fixture holds nothing but the platform guard, so each test builds its own controls.
 */
#include "UiTestTypes.h"
#include "Screens.h"

#include "support/Persistence.h"
#include "support/PlatformGuard.h"
#include "ui/PortraitPicker.h"
#include "ui/ProgressBarControl.h"
#include "ui/RankControl.h"
#include "ui/StaticControl.h"
#include "ui/WindowTexture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

using namespace vx;
using namespace vx::test;

namespace {

const Vector2i screenSize{640, 480};
using vx::test::smallScreen;

class PictureControlsTest : public ::testing::Test {
protected:
    PlatformGuard guard;
};

// ---- progress bar ----

const char* const progressBar = R"(object ProgressBarControl
{
	name = "health";
	size = vec2i(100, 8);
	bar = object Window { name = "bar"; }
})";

TEST_F(PictureControlsTest, ProgressBarWidthIsTheTruncatedFraction)
{
    auto control = objectFromText<ProgressBarControl>(progressBar);
    ASSERT_TRUE(control);
    ASSERT_TRUE(control->bar);
    ASSERT_EQ(control->getChildren().size(), 1u);
    EXPECT_EQ(control->getChildren().back(), control->bar);
    // The width is the fraction of the control's 100 units with the rest cut off: 0.333 gives 33.3
    // and so 33. Nothing is clamped to the control, since 1.5 gives 150 and -0.25 gives -25. The
    // height stays at the control's 8.
    struct Case {
        float fraction;
        int width;
    };
    for (const Case& c : {Case{0.5f, 50}, Case{0.333f, 33}, Case{0.0f, 0}, Case{1.0f, 100}, Case{1.5f, 150},
             Case{-0.25f, -25}}) {
        control->setProgress(c.fraction);
        EXPECT_EQ(control->bar->size, (Vector2i{c.width, 8})) << c.fraction;
    }
    // Layout sizes the bar to the fraction too, and places it with its new size.
    control->progress = 0.5f;
    // A wrong size is put on purpose, so layout has to work out 50 by itself. The rectangle's
    // width then shows that the bar was resized before it was placed; the other order would leave
    // it 1 wide.
    control->bar->size = {1, 1};
    control->layout(screenSize, smallScreen);
    EXPECT_EQ(control->bar->size, (Vector2i{50, 8}));
    EXPECT_EQ(control->bar->absoluteRect.right - control->bar->absoluteRect.left, 50);
}

TEST_F(PictureControlsTest, ProgressNotFiniteCountsAsZeroAndHugeIsHeld)
{
    auto control = objectFromText<ProgressBarControl>(progressBar);
    ASSERT_TRUE(control);
    // In IEEE arithmetic 5 / 0 is plus infinity, 0 / 0 is NaN and -5 / 0 is minus infinity. Each
    // of them must give width 0, because none can be converted to an int.
    const float zero = 0.0f;
    // Hit points over a zero maximum.
    control->setProgress(5.0f / zero);
    EXPECT_EQ(control->bar->size.x, 0);
    control->setProgress(zero / zero);
    EXPECT_EQ(control->bar->size.x, 0);
    control->setProgress(-5.0f / zero);
    EXPECT_EQ(control->bar->size.x, 0);
    // A finite value takes another path than infinity: 1e30 * 100 is far outside the int range, so
    // the width stops at the largest int, and at the smallest for the negative case. Converting
    // such a float directly would be undefined behaviour.
    control->setProgress(1e30f);
    EXPECT_EQ(control->bar->size.x, std::numeric_limits<int>::max());
    control->setProgress(-1e30f);
    EXPECT_EQ(control->bar->size.x, std::numeric_limits<int>::min());
    // Writing the field bypasses setProgress, so layout has to cope with the NaN on its own.
    control->progress = std::nanf("");
    control->layout(screenSize, smallScreen);
    EXPECT_EQ(control->bar->size.x, 0);
}

TEST_F(PictureControlsTest, ProgressBarCopySharesItsBarAndOneWithoutBarSizesNothing)
{
    auto control = objectFromText<ProgressBarControl>(progressBar);
    ASSERT_TRUE(control);
    control->setProgress(0.25f);
    auto copy = std::dynamic_pointer_cast<ProgressBarControl>(std::shared_ptr<Persistable>(control->clone()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->bar, control->bar);
    EXPECT_FLOAT_EQ(copy->progress, 0.25f);
    // Both controls point to one bar, so setting the copy to 0.75 makes the original's bar 75 wide
    // too. Only the progress value belongs to each control separately.
    copy->setProgress(0.75f);
    EXPECT_EQ(control->bar->size.x, 75);

    auto bare = objectFromText<ProgressBarControl>("object ProgressBarControl { size = vec2i(100, 8); }");
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->getChildren().empty());
    bare->setProgress(0.5f);
    bare->layout(screenSize, smallScreen);
    EXPECT_TRUE(bare->getChildren().empty());
    // The search is case sensitive, so the "Bar" in the class name ProgressBarControl does not
    // count as a match.
    EXPECT_EQ(documentOf(*bare).find("bar"), std::string::npos);
}

// ---- static control ----

const char* const staticControl = R"(object StaticControl
{
	name = "lamp";
	enabled = object RecordingVisual { tag = "on"; }
	disabled = object RecordingVisual { tag = "off"; }
	%s
})";

// Puts extra keys in place of the %s marker, whose two characters are the 2 passed to replace; no
// printf formatting takes place. The marker must stay in the text, since replace throws when find
// returns npos.
std::shared_ptr<StaticControl> restoreStatic(const std::string& extra)
{
    std::string text = staticControl;
    text.replace(text.find("%s"), 2, extra);
    return objectFromText<StaticControl>(text);
}

TEST_F(PictureControlsTest, StaticControlSwitchesVisualsOnlyWhenTheFlagChanges)
{
    auto control = restoreStatic("");
    ASSERT_TRUE(control);
    ASSERT_TRUE(control->enabledVisual && control->disabledVisual);
    EXPECT_EQ(control->visual, control->enabledVisual);
    control->setEnabled(false);
    EXPECT_EQ(control->visual, control->disabledVisual);
    EXPECT_FALSE(control->enabled);
    // No change of the flag: a visual put on by other code stays.
    auto other = std::make_shared<RecordingVisual>();
    // A foreign visual works as a probe: it survives a setEnabled call that repeats the current
    // flag and is replaced by one that changes it.
    control->setVisual(other);
    control->setEnabled(false);
    EXPECT_EQ(control->visual, other);
    control->setEnabled(true);
    EXPECT_EQ(control->visual, control->enabledVisual);
    control->setVisual(other);
    control->setEnabled(true);
    EXPECT_EQ(control->visual, other);

    // Layout resizes both looks like the window's own.
    control->size = {20, 10};
    control->layout(screenSize, smallScreen);
    // Only one look can be the current visual, yet both must have the new rectangle, or the
    // control would draw at an old place after the next switch.
    for (const auto& look : {control->enabledVisual, control->disabledVisual})
        EXPECT_EQ(std::static_pointer_cast<RecordingVisual>(look)->lastRect, control->absoluteRect);

    // The current look is never written under "visual".
    const std::string document = documentOf(*control);
    EXPECT_EQ(document.find("visual ="), std::string::npos) << document;
    EXPECT_NE(document.find("\"off\""), std::string::npos) << document;
}

TEST_F(PictureControlsTest, StaticControlRestoredDisabledStartsWithItsDisabledLook)
{
    auto control = restoreStatic("controlenabled = false;");
    ASSERT_TRUE(control);
    EXPECT_FALSE(control->enabled);
    // The flag comes from the text, so the look has to be chosen during the restore, without any
    // setEnabled call.
    EXPECT_EQ(control->visual, control->disabledVisual);
    control->setEnabled(true);
    EXPECT_EQ(control->visual, control->enabledVisual);

    // Without a disabled look, a disabled control shows nothing.
    auto bare = objectFromText<StaticControl>("object StaticControl { controlenabled = false; }");
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->visual);
}

TEST_F(PictureControlsTest, StaticControlRestoresLikeEveryWindow)
{
    // The window's own restore step: the controller key is adopted and "open" runs.
    auto control = restoreStatic("controller = object TestController { place = vec2i(7, 9); }");
    ASSERT_TRUE(control);
    ASSERT_EQ(control->getControllers().size(), 1u);
    // A time step of zero is enough for the controller to move the window to its place.
    control->update(0.0f, smallScreen);
    EXPECT_EQ(control->position, (Vector2i{7, 9}));
}

// ---- rank control ----

std::string rankTable(int from, int to)
{
    // Both ends are included, so rankTable(1, 2) lists 1 = "rank1" and 2 = "rank2". Keys are bare
    // numbers and values are quoted texture names.
    std::string text = "object RankControl { name = \"rank\"; textures = _dictionary {";
    for (int rank = from; rank <= to; ++rank)
        text += " " + std::to_string(rank) + " = \"rank" + std::to_string(rank) + "\";";
    return text + " } }";
}

std::string shownTexture(const Window& window)
{
    // A missing visual and one of another class both fail the cast and read as "(none)".
    auto picture = std::dynamic_pointer_cast<WindowTexture>(window.visual);
    return picture ? picture->texture : std::string("(none)");
}

TEST_F(PictureControlsTest, RankControlShowsSevenThenTheRankItIsGiven)
{
    auto control = objectFromText<RankControl>(rankTable(1, 12));
    ASSERT_TRUE(control);
    ASSERT_EQ(control->textures.size(), 12u);
    EXPECT_EQ(shownTexture(*control), "rank7");
    auto picture = std::dynamic_pointer_cast<WindowTexture>(control->visual);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->dim, (Vector2i{128, 128}));
    EXPECT_EQ(picture->position, (Vector2i{0, 0}));
    EXPECT_EQ(picture->size, (Vector2i{127, 127}));

    control->setRank(3);
    EXPECT_EQ(shownTexture(*control), "rank3");
    const auto three = control->visual;
    // Changing the rank puts on a new picture object and does not edit the old one, so a pointer
    // kept from before still shows the earlier rank.
    EXPECT_NE(three, picture);
    // The table ends at 12, so 99 has no entry and the very same picture object stays in place.
    control->setRank(99);
    EXPECT_EQ(control->visual, three);

    auto copy = std::dynamic_pointer_cast<RankControl>(std::shared_ptr<Persistable>(control->clone()));
    ASSERT_TRUE(copy);
    // Emptying the copy's table must leave the original's 12 entries alone, which holds only if
    // each control owns its table.
    copy->textures.clear();
    EXPECT_EQ(control->textures.size(), 12u);
    auto read = roundTrip(*control);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->textures, control->textures);
}

TEST_F(PictureControlsTest, RankControlWithoutSevenKeepsItsDefinedLook)
{
    auto control = objectFromText<RankControl>(
        "object RankControl { visual = object RecordingVisual { tag = \"plain\"; } textures = _dictionary { 1 = \"one\"; } }");
    ASSERT_TRUE(control);
    auto plain = std::dynamic_pointer_cast<RecordingVisual>(control->visual);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->tag, "plain");
    // Ranks 1 to 6 stop just short of the starting rank 7, and with no visual defined either there
    // is nothing to show.
    auto none = objectFromText<RankControl>(rankTable(1, 6));
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->visual);
}

// ---- portrait picker ----

TEST_F(PictureControlsTest, PortraitPickerWritesItsThreeKeysOnly)
{
    PortraitPicker picker;
    picker.portraitSize = {64, 80};
    picker.offset = {3, 5};
    picker.texture = "portraits";
    const std::string document = documentOf(picker);
    for (const char* key : {"portraitSize", "offset", "texture"})
        EXPECT_NE(document.find(key), std::string::npos) << document;
    // Nothing of a window or any other base.
    for (const char* key : {"name", "size =", "position", "visual", "moveToFront"})
        EXPECT_EQ(document.find(key), std::string::npos) << key << "\n" << document;
    auto read = roundTrip(picker);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->portraitSize, picker.portraitSize);
    EXPECT_EQ(read->offset, picker.offset);
    EXPECT_EQ(read->texture, "portraits");
}

} // namespace
