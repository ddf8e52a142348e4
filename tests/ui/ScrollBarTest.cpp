/*
 * Checks how vertical and horizontal scroll bars arrange their parts, turn the slider's offset
 * into a value from 0 to 1 and pass commands to their parent. The fixture reads a bar from
 * definition text and puts it under a holder window that writes the commands reaching it into a
 * shared log. The tests then call the bar and its slider directly or send input through a window
 * manager, and compare positions, values, log lines and the count of changed signals. Restoring
 * already arranges the bar, so many positions and sizes in the definitions are replaced before a
 * test sees them.
 */
#include "UiTestTypes.h"

#include "support/Persistence.h"
#include "support/PlatformGuard.h"
#include "ui/ButtonControl.h"
#include "ui/HScrollBar.h"
#include "ui/HScrollSlider.h"
#include "ui/VScrollBar.h"
#include "ui/VScrollSlider.h"
#include "ui/WindowManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// A vertical bar 16 x 200: "up" and "down" 16 high, a track whose slider is 12 high in the
// definition.
const char* const verticalBar = R"(object VScrollBar
{
	name = "bar";
	size = vec2i(16, 200);
	children = array {
		object ButtonControl { name = "up"; size = vec2i(16, 16); }
		object VScrollTrack {
			name = "track";
			size = vec2i(16, 50);
			children = array { object VScrollSlider { name = "slider"; size = vec2i(16, 12); position = vec2i(0, 30); } }
		}
		object ButtonControl { name = "down"; size = vec2i(16, 16); }
	}
}
)";

// A horizontal bar 200 x 12 whose slider is 20 wide; the buttons are given by the test.
std::string horizontalBar(const std::string& buttons)
{
    // The buttons are inserted after the track, still inside the children array; the tail that
    // follows them closes the array and then the bar. An empty string gives a bar whose one child
    // is the track.
    return R"(object HScrollBar
{
	name = "volume";
	size = vec2i(200, 12);
	children = array {
		object HScrollTrack {
			name = "track";
			size = vec2i(80, 12);
			position = vec2i(5, 5);
			children = array { object HScrollSlider { name = "slider"; size = vec2i(20, 12); position = vec2i(40, 0); } }
		}
)" + buttons + "\t}\n}\n";
}

class ScrollBarTest : public ::testing::Test {
protected:
    // A bar read from its definition under a logging parent 300 x 300 at the screen's corner.
    template <class Bar>
    std::shared_ptr<Bar> place(const std::string& definition)
    {
        // Reading the text also restores the bar, so its parts are found and arranged before it
        // has a parent.
        auto bar = objectFromText<Bar>(definition);
        // ASSERT needs a function returning void, so a definition that cannot be read is recorded
        // as a failure here and an empty bar is returned, which spares the test a null pointer.
        EXPECT_TRUE(bar);
        if (!bar)
            return std::make_shared<Bar>();
        holder->name = "holder";
        holder->size = {300, 300};
        holder->log = log;
        // A second call in the same test adds another bar to the same holder, so the commands of
        // both reach one log.
        holder->addChild(false, bar);
        return bar;
    }
    // Searches the whole subtree, which is how the slider is found inside the track. A missing
    // name fails the test and yields one shared empty window, so the reference is valid either
    // way. A found window is kept alive by the bar, not by this reference.
    static Window& part(const Window& bar, const std::string& name)
    {
        std::shared_ptr<Window> found;
        EXPECT_TRUE(bar.findDescendant(name, found)) << name;
        static Window none;
        return found ? *found : none;
    }
    std::string traced() { return guard.debugOutput().text(); }

    // Members are built in the order declared and destroyed in reverse, so the guard exists before
    // the holder window and outlasts it.
    PlatformGuard guard;
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<LoggingWindow> holder = std::make_shared<LoggingWindow>();
};

TEST_F(ScrollBarTest, ARestoredVerticalBarStacksItsPartsAndItsSliderFillsTheTrackAtZero)
{
    auto bar = place<VScrollBar>(verticalBar);
    ASSERT_TRUE(bar->trackWindow);
    ASSERT_TRUE(bar->upWindow && bar->downWindow);
    // Down the bar: up takes 0 to 16, the track starts one pixel lower at 17 and is 200 - 16 - 16
    // = 168 high, and down starts one pixel after it, at 17 + 168 + 1 = 186. Those two gaps put
    // its end at 202.
    EXPECT_EQ(bar->upWindow->position, (Vector2i{0, 0}));
    EXPECT_EQ(bar->trackWindow->position, (Vector2i{0, 17}));
    EXPECT_EQ(bar->trackWindow->size, (Vector2i{16, 168})) << "the bar's height less both buttons";
    EXPECT_EQ(bar->downWindow->position, (Vector2i{0, 186})) << "two pixels past the bar's bottom";
    // The least slider length is the height written in the definition, taken before the slider was
    // stretched over the track.
    EXPECT_EQ(bar->trackWindow->minSliderSize, 12);
    Window& slider = part(*bar, "slider");
    EXPECT_EQ(slider.position, (Vector2i{0, 0}));
    EXPECT_EQ(slider.size, (Vector2i{16, 168}));
    // The travel is 168 - 168 = 0 here, and the value must read as 0 instead of the result of
    // dividing by it.
    EXPECT_EQ(bar->getValue(), 0.0f) << "no travel";

    // A taller bar arranges again at its next layout.
    bar->size.y = 300;
    // The same sums with the new height: 300 - 32 = 268 for the track and 17 + 268 + 1 = 286 for
    // the lower button.
    holder->layout({800, 600}, {0, 0, 300, 300});
    EXPECT_EQ(bar->trackWindow->size.y, 268);
    EXPECT_EQ(bar->downWindow->position.y, 286);
}

TEST_F(ScrollBarTest, TheThumbIsAFractionOfTheTrackNeverBelowTheDefinitionsSlider)
{
    auto bar = place<VScrollBar>(verticalBar);
    Window& slider = part(*bar, "slider");
    // The height is the fraction of the track's 168, held between 12 and 168: 0.25 gives 42, while
    // 0.05 gives about 8 and is raised to 12. The position changes when the slider would stick
    // out: 150 + 84 = 234 is past 168, so y becomes 168 - 84 = 84.
    const struct {
        float fraction;
        int startY;
        int height;
        int y;
    } cases[] = {
        {1.0f, 0, 168, 0},
        {0.0f, 0, 12, 0},      // the definition's slider height
        {0.05f, 0, 12, 0},     // 8 would be below it
        {0.25f, 10, 42, 10},   // a slider that fits stays where it is
        {0.5f, 150, 84, 84},   // pulled up until its bottom meets the track's
        {10.0f, 20, 168, 0},   // a fraction above 1 is the whole track
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fraction);
        // The cases share one slider, so its start is set anew each time. The height left by the
        // case before does not matter, since the new one comes from the track.
        slider.position.y = c.startY;
        bar->setThumbSize(c.fraction);
        EXPECT_EQ(slider.size.y, c.height);
        EXPECT_EQ(slider.position.y, c.y);
        EXPECT_EQ(slider.size.x, 16);
    }
}

TEST_F(ScrollBarTest, TheValueIsTheOffsetOverTheTravelAndSettingItTruncates)
{
    auto bar = place<VScrollBar>(verticalBar);
    Window& slider = part(*bar, "slider");
    bar->setThumbSize(0.25f); // 42 high: a travel of 126
    slider.position.x = 3;
    // Setting limits the value to 0 to 1, multiplies it by 126 and drops the fraction: 0.6 gives
    // 75.6 and so y = 75. Reading divides the offset again, so 0.6 comes back as 75 / 126, about
    // 0.595.
    const struct {
        float value;
        int y;
        float read;
    } cases[] = {{0.5f, 63, 0.5f}, {1.0f / 3.0f, 42, 1.0f / 3.0f}, {0.6f, 75, 75.0f / 126.0f}, {1.0f, 126, 1.0f},
        {0.0f, 0, 0.0f}, {-2.0f, 0, 0.0f}, {7.0f, 126, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        bar->setValue(c.value);
        EXPECT_EQ(slider.position, (Vector2i{3, c.y})) << "x stays";
        EXPECT_FLOAT_EQ(bar->getValue(), c.read);
    }
}

// Dragging through the window manager's capture: the slider follows the pointer, stops at the
// ends and keeps the overshoot; each movement sends command 5 up to the bar's parent.
TEST_F(ScrollBarTest, ADragFollowsThePointerStopsAtTheEndsAndEndsAtTheFirstMovementAfterTheRelease)
{
    WindowManager windows;
    windows.setScreenRect({0, 0, 800, 600});
    auto bar = place<VScrollBar>(verticalBar);
    bar->setThumbSize(0.25f); // a travel of 126
    windows.addWindow(false, holder, WindowScope::session());
    windows.update(0.0f);
    auto slider = std::dynamic_pointer_cast<VScrollSlider>(bar->trackWindow->sliderWindow);
    ASSERT_TRUE(slider);
    int x = 8;
    int y = 30;
    // The event carries no position, so the cursor has to be moved before it is sent. x and y
    // remember the last place because the steps below are given as distances.
    const auto moveTo = [&](int nx, int ny) {
        x = nx;
        y = ny;
        guard.cursor().setPosition({x, y});
        windows.handleInput({InputEvent::mouseMove, 0, 0, 0});
    };
    // On the screen the slider covers y from 17, the track's top, to 17 + 42 = 59, so a pointer at
    // 30 is on it. The hover is checked first because the press that follows has no position of
    // its own.
    moveTo(8, 30);
    ASSERT_EQ(windows.mouseOver(), slider);
    windows.handleInput({InputEvent::leftDown, 0, 0, 0});
    EXPECT_TRUE(slider->isTracking());
    EXPECT_EQ(windows.captured(), (std::vector<std::shared_ptr<Window>>{slider}));
    EXPECT_NE(traced().find("tracking slider"), std::string::npos);
    log->clear();

    // The overshoot is the signed distance the pointer has gone past an end. 40 + 100 = 140 is 14
    // past 126; moving back 10 leaves 4, and the next 10 uses up those 4 and moves the slider by 6
    // to 120. Then 120 - 200 = -80 holds it at 0, and 85 brings it to 5.
    const struct {
        int dy;
        int sliderY;
        int overshoot;
    } steps[] = {
        {40, 40, 0}, {100, 126, 14}, // held at the bottom
        {-10, 126, 4},              // back by less than the overshoot: still there
        {-10, 120, 0},              // further: moves by the remainder
        {-200, 0, -80},             // held at the top
        {85, 5, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.dy);
        moveTo(x, y + s.dy);
        EXPECT_EQ(slider->position.y, s.sliderY);
        EXPECT_EQ(slider->getOvershoot(), s.overshoot);
    }
    // Movements that leave the slider in place, such as the third step, send the command too.
    EXPECT_EQ(log->size(), std::size(steps));
    EXPECT_THAT(*log, testing::Each(std::string("holder: command 5 slider")));
    EXPECT_FLOAT_EQ(bar->getValue(), 5.0f / 126.0f);

    // The release is traced and marked at once, but the capture is given up at the next movement.
    // That movement is spent on ending the drag: its 30 pixels neither move the slider nor send a
    // command.
    windows.handleInput({InputEvent::leftUp, 0, 0, 0});
    EXPECT_NE(traced().find("stopped tracking slider"), std::string::npos);
    EXPECT_TRUE(slider->isReleased());
    log->clear();
    moveTo(x, y + 30);
    EXPECT_EQ(slider->position.y, 5) << "the movement after the release ends the drag";
    EXPECT_FALSE(slider->isTracking());
    EXPECT_TRUE(windows.captured().empty());
    EXPECT_THAT(*log, IsEmpty());
}

TEST_F(ScrollBarTest, APressBeforeTheEndingMovementGoesOnWithTheDrag)
{
    auto bar = place<VScrollBar>(verticalBar);
    bar->setThumbSize(0.25f);
    auto& slider = dynamic_cast<VScrollSlider&>(part(*bar, "slider"));
    // Both flags start as the opposite of what the first press must write, so a flag left
    // untouched fails the test.
    bool capture = false;
    bool focus = true;
    EXPECT_TRUE(slider.onMouseDown(capture, focus));
    EXPECT_TRUE(capture);
    EXPECT_FALSE(focus);
    EXPECT_TRUE(slider.onMouseUp());
    capture = true;
    EXPECT_TRUE(slider.onMouseDown(capture, focus)) << "pressed again while releasing";
    EXPECT_FALSE(capture) << "the capture is still held";
    EXPECT_FALSE(slider.isReleased());
    // The second press has cancelled the release, so this movement drags the slider from 0 to 20
    // instead of ending the drag.
    EXPECT_TRUE(slider.onMouseMove(0, 20));
    EXPECT_EQ(slider.position.y, 20);
}

TEST_F(ScrollBarTest, ASliderAsLongAsItsTrackStaysAtZeroAndStillReportsEveryMovement)
{
    auto bar = place<VScrollBar>(verticalBar); // the thumb fills the track
    auto& slider = dynamic_cast<VScrollSlider&>(part(*bar, "slider"));
    bool capture = false;
    bool focus = false;
    slider.onMouseDown(capture, focus);
    // Slider and track are both 168 high, so there is no travel. The command follows the movement
    // and not a change of position, which is why the parent still hears of both calls.
    EXPECT_TRUE(slider.onMouseMove(0, 30));
    EXPECT_TRUE(slider.onMouseMove(0, -50));
    EXPECT_EQ(slider.position.y, 0);
    EXPECT_EQ(bar->getValue(), 0.0f);
    EXPECT_THAT(*log, ElementsAre("holder: command 5 slider", "holder: command 5 slider"));
}

TEST_F(ScrollBarTest, UpAndDownSendTheirCommandsWithTheBarsNameAndLeaveTheSlider)
{
    auto vertical = place<VScrollBar>(verticalBar);
    auto horizontal = place<HScrollBar>(horizontalBar("\t\tobject ButtonControl { name = \"up\"; size = vec2i(10, 12); }\n"
                                                      "\t\tobject ButtonControl { name = \"down\"; size = vec2i(14, 12); }\n"));
    int changes = 0;
    horizontal->changed.connect([&changes] { ++changes; });
    vertical->setThumbSize(0.5f);
    vertical->setValue(0.5f);
    horizontal->setValue(0.5f);
    log->clear();
    // The cast to the common base lets one loop hold both bars; its order, vertical first, is the
    // order expected in the log.
    for (ScrollBar* bar : {static_cast<ScrollBar*>(vertical.get()), static_cast<ScrollBar*>(horizontal.get())}) {
        const float before = bar->getValue();
        dynamic_cast<ButtonControl&>(*bar->upWindow).click();
        dynamic_cast<ButtonControl&>(*bar->downWindow).click();
        // A click is passed on under the bar's name, not the button's, and the bar does not scroll
        // by itself, so the value must be exactly what it was.
        EXPECT_EQ(bar->getValue(), before) << bar->name;
    }
    EXPECT_THAT(*log, ElementsAre("holder: command 6 bar", "holder: command 7 bar", "holder: command 6 volume",
                          "holder: command 7 volume"));
    // One for each click on the horizontal bar; its setValue above ran after the connection and
    // adds nothing.
    EXPECT_EQ(changes, 2);

    // Other commands of the bars' children go on unchanged; the horizontal slider's emit changed.
    log->clear();
    horizontal->onCommand(5, "slider");
    horizontal->onCommand(0, "slider");
    horizontal->onCommand(0, "other");
    horizontal->onCommand(13, "track");
    vertical->onCommand(5, "slider");
    EXPECT_THAT(*log, ElementsAre("holder: command 5 slider", "holder: command 0 slider", "holder: command 0 other",
                          "holder: command 13 track", "holder: command 5 slider"));
    // The two calls naming the slider raise the count from 2 to 4. Those naming other children are
    // passed up but do not count.
    EXPECT_EQ(changes, 4);
}

TEST_F(ScrollBarTest, AHorizontalBarSpansItsTrackOrPutsItBetweenBothButtons)
{
    // With both buttons the track starts at 10, where up ends, and is 200 - 10 - 14 = 176 wide, so
    // down follows at 186 without the one-pixel gaps of a vertical bar. With one button or none
    // the track takes the full 200. The definition's position (5, 5) and width 80 are replaced in
    // each case.
    const struct {
        const char* what;
        std::string buttons;
        Vector2i trackPosition;
        int trackWidth;
    } cases[] = {
        {"none", "", {0, 0}, 200},
        {"only up", "\t\tobject ButtonControl { name = \"up\"; size = vec2i(10, 12); position = vec2i(3, 3); }\n", {0, 0},
            200},
        {"both", "\t\tobject ButtonControl { name = \"up\"; size = vec2i(10, 12); }\n"
                 "\t\tobject ButtonControl { name = \"down\"; size = vec2i(14, 12); }\n",
            {10, 0}, 176},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto bar = place<HScrollBar>(horizontalBar(c.buttons));
        ASSERT_TRUE(bar->trackWindow);
        EXPECT_EQ(bar->trackWindow->position, c.trackPosition);
        EXPECT_EQ(bar->trackWindow->size, (Vector2i{c.trackWidth, 12}));
        Window& slider = part(*bar, "slider");
        EXPECT_EQ(slider.position, (Vector2i{0, 0})) << "value 0 at restore";
        EXPECT_EQ(slider.size, (Vector2i{20, 12})) << "no thumb on a horizontal bar";
        if (bar->upWindow && bar->downWindow) {
            EXPECT_EQ(bar->upWindow->position, (Vector2i{0, 0}));
            EXPECT_EQ(bar->downWindow->position, (Vector2i{186, 0}));
        } else if (bar->upWindow) {
            EXPECT_EQ(bar->upWindow->position, (Vector2i{3, 3})) << "left where it was";
        }
        bar->setValue(0.25f);
        // The travel is 180 or 156, so a quarter of it is 45 or 39, whole numbers that truncation
        // cannot change.
        EXPECT_EQ(slider.position.x, (c.trackWidth - 20) / 4);
    }
}

TEST_F(ScrollBarTest, AHorizontalDragEmitsChangedAtEveryMovement)
{
    auto bar = place<HScrollBar>(horizontalBar(""));
    int changes = 0;
    bar->changed.connect([&changes] { ++changes; });
    auto& slider = dynamic_cast<HScrollSlider&>(part(*bar, "slider"));
    bool capture = false;
    bool focus = false;
    slider.onMouseDown(capture, focus);
    EXPECT_TRUE(slider.onMouseMove(45, 100)); // y is not its axis
    // The travel is 200 - 20 = 180. From 45 this asks for 545, so the slider is held at 180 and
    // 365 remain as overshoot.
    EXPECT_TRUE(slider.onMouseMove(500, 0));
    EXPECT_EQ(slider.position, (Vector2i{180, 0}));
    EXPECT_EQ(slider.getOvershoot(), 365);
    EXPECT_FLOAT_EQ(bar->getValue(), 1.0f);
    EXPECT_EQ(changes, 2);
}

TEST_F(ScrollBarTest, ABarMissingPartsReadsNothingThroughThem)
{
    // In order: no children, a track without a slider, a plain window named as the track, plain
    // windows named as the buttons with no track, and a real track holding a plain window named as
    // the slider. The last three have the right names on another class.
    const std::vector<std::string> definitions{
        "object VScrollBar { name = \"a\"; size = vec2i(16, 100); }",
        "object VScrollBar { name = \"b\"; size = vec2i(16, 100); children = array { object VScrollTrack { name = "
        "\"track\"; } } }",
        "object VScrollBar { name = \"c\"; size = vec2i(16, 100); children = array { object Window { name = "
        "\"track\"; } } }",
        "object HScrollBar { name = \"d\"; size = vec2i(100, 16); children = array { object Window { name = \"up\"; } "
        "object Window { name = \"down\"; } } }",
        "object HScrollBar { name = \"e\"; size = vec2i(100, 16); children = array { object HScrollTrack { name = "
        "\"track\"; children = array { object Window { name = \"slider\"; size = vec2i(10, 10); } } } } }",
    };
    for (const auto& text : definitions) {
        SCOPED_TRACE(text);
        auto restored = objectFromText<Window>(text);
        ASSERT_TRUE(restored);
        auto* bar = dynamic_cast<ScrollBar*>(restored.get());
        ASSERT_TRUE(bar);
        bar->setValue(0.5f);
        // A value of NaN, as from dividing zero by zero, would fail this comparison too.
        EXPECT_GE(bar->getValue(), 0.0f);
        if (auto* v = dynamic_cast<VScrollBar*>(bar))
            v->setThumbSize(0.5f);
        // The bar was not added to a parent, so the layout and the command must also work without
        // one.
        restored->layout({800, 600}, {0, 0, 800, 600});
        bar->onCommand(0, "up");
    }
}

TEST_F(ScrollBarTest, TheSixClassesAreRestoredByTheirLabelsAndCopiedWithTheirParts)
{
    auto bar = place<VScrollBar>(verticalBar);
    for (const char* label :
        {"HScrollBar", "HScrollTrack", "HScrollSlider", "VScrollBar", "VScrollTrack", "VScrollSlider"}) {
        auto made = objectFromText<Window>(std::string("object ") + label + " { name = \"x\"; }");
        ASSERT_TRUE(made) << label;
        EXPECT_STREQ(made->getClassName(), label);
    }
    auto copy = std::static_pointer_cast<VScrollBar>(std::shared_ptr<Persistable>(bar->clone()));
    // The clone points to the same part windows as the original, so a change made to a part
    // through one bar shows in the other.
    EXPECT_EQ(copy->trackWindow, bar->trackWindow);
    EXPECT_EQ(copy->upWindow, bar->upWindow);
    auto back = roundTrip(*bar);
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->trackWindow);
    EXPECT_EQ(back->trackWindow->size.y, 168);
    // The least length is taken from the slider as it was written, so the definition's 12 does not
    // survive the round trip. On the bar read back, a fraction of 0.25 would ask for 42 and still
    // get 168.
    EXPECT_EQ(back->trackWindow->minSliderSize, 168) << "the written slider fills the track";
}

} // namespace
