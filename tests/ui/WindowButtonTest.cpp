/*
 * Exercises a button whose look is made of named child windows that its state opens and closes.
 * Input goes in through act, which then runs one parent update so that posted close events take
 * effect; the tests compare the button's state, the windows left visible and the log lines
 * gathered by take. The parent, the button and its state windows write to one shared log, so the
 * order of events across them can be checked. A tooltip has to be assigned before restore is
 * called, since restoring is what attaches it to the button.
 */
#include "UiTestTypes.h"
#include "Screens.h"

#include "support/Persistence.h"
#include "support/PlatformGuard.h"
#include "ui/ScreenRect.h"
#include "ui/WindowButton.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace vx;
using namespace vx::test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using S = WindowButtonState;

using vx::test::screen;

// A button "b" under a logging parent with logging state windows, restored as the factory does
// and driven as the window manager does.
class WindowButtonTest : public ::testing::Test {
protected:
    WindowButtonTest()
    {
        ScreenRect::instance()->setRect(screen);
        parent->name = "parent";
        parent->log = log;
        button->name = "b";
        button->size = {60, 20};
    }
    // Adds the window to the button at once, so that the children exist by the time onRestored
    // runs.
    std::shared_ptr<LoggingWindow> stateWindow(const std::string& name)
    {
        auto w = std::make_shared<LoggingWindow>();
        w->name = name;
        w->log = log;
        button->addChild(false, w);
        return w;
    }
    // Restores the button with the named state windows under the parent.
    void restore(const std::vector<std::string>& names = {"enabled", "disabled", "highlight", "selected"})
    {
        for (const auto& n : names)
            windows[n] = stateWindow(n);
        // Definitions start the flash window hidden.
        if (windows.count("flash"))
            windows["flash"]->show = false;
        // The button is restored with its children in place but before it has a parent.
        button->onRestored();
        parent->addChild(false, button);
        settle();
    }
    // One frame: posted end events complete, so closed windows hide.
    void settle(float seconds = 0.0f) { parent->update(seconds, screen); }
    // Sends one input and then runs a frame of zero length. An unknown name fails the test and
    // returns before that frame; FAIL can do so only in a function that returns void.
    void act(const std::string& action)
    {
        bool capture = true;
        bool focus = true;
        if (action == "enter")
            button->executeEvent("mouseOver");
        else if (action == "leave")
            button->executeEvent("mouseOff");
        else if (action == "press") {
            // A press is expected to be handled every time, with capture and focus both cleared,
            // even when a sticky or disabled button does nothing with it.
            EXPECT_TRUE(button->onMouseDown(capture, focus));
            EXPECT_FALSE(capture);
            EXPECT_FALSE(focus);
        } else if (action == "release")
            EXPECT_TRUE(button->onMouseUp());
        else if (action == "hide")
            button->setShown(false, true);
        else if (action == "show")
            button->setShown(true, true);
        else
            FAIL() << action;
        settle();
    }
    // The state windows' open and close events, and the commands the parent heard, since the
    // last call.
    std::vector<std::string> take()
    {
        std::vector<std::string> kept;
        // The vector is emptied in place rather than replaced, because the windows hold the same
        // pointer and go on writing to it.
        for (const auto& line : std::exchange(*log, {}))
            if (line.ends_with("event open") || line.ends_with("event close") || line.starts_with("parent: command 0") ||
                line.ends_with("event activate"))
                kept.push_back(line);
        return kept;
    }
    // The shown state windows, in the order of the names.
    std::vector<std::string> shown()
    {
        std::vector<std::string> out;
        // This list fixes the order of the result, whatever order the windows were opened in;
        // names that were not restored are left out.
        for (const char* n : {"enabled", "disabled", "highlight", "selected", "flash"})
            if (windows.count(n) && windows[n]->show)
                out.push_back(n);
        return out;
    }
    std::string traced() { return guard.debugOutput().text(); }

    PlatformGuard guard;
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<LoggingWindow> parent = std::make_shared<LoggingWindow>();
    // log has to be declared before button, because this initialiser reads it and members are
    // initialised in the order of their declaration.
    std::shared_ptr<ActivateNoting<WindowButton>> button = [this] {
        auto b = std::make_shared<ActivateNoting<WindowButton>>();
        b->log = log;
        return b;
    }();
    std::map<std::string, std::shared_ptr<LoggingWindow>> windows;
};

TEST_F(WindowButtonTest, EveryStateChangeOpensAndClosesEveryWindowOfItsRow)
{
    restore();
    // events is the exact order in which setState runs them, and it differs between states:
    // selected deals with the disabled and selected windows before enabled. shown is what remains
    // visible a frame later.
    struct Row {
        S state;
        std::vector<std::string> events;
        std::vector<std::string> shown;
    };
    const std::vector<Row> rows{
        {S::enabled,
         {"enabled: event open", "disabled: event close", "selected: event close", "highlight: event close"},
         {"enabled"}},
        {S::disabled,
         {"enabled: event close", "disabled: event open", "selected: event close", "highlight: event close"},
         {"disabled"}},
        {S::selected,
         {"disabled: event close", "selected: event open", "enabled: event close", "highlight: event close"},
         {"selected"}},
        {S::highlight,
         {"enabled: event open", "disabled: event close", "selected: event close", "highlight: event open"},
         {"enabled", "highlight"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.state));
        // Drops what came before, so that the first comparison of the row sees its own events
        // only.
        take();
        // Twice: the second call runs the same events although nothing changes.
        for (int call = 0; call < 2; ++call) {
            button->setState(row.state);
            // Read before settle, since the events run inside setState, while a closed window
            // hides only once a frame has passed.
            EXPECT_EQ(take(), row.events) << "call " << call;
            settle();
            EXPECT_EQ(shown(), row.shown);
            EXPECT_EQ(button->getState(), row.state);
        }
    }
}

TEST_F(WindowButtonTest, WithoutASelectedWindowTheSelectedLookIsTheNormalOne)
{
    restore({"enabled", "disabled", "highlight"});
    take();
    // The enabled window is opened in place of the absent one and gets no close, so it stays
    // visible in the selected state.
    button->setState(S::selected);
    EXPECT_THAT(take(), ElementsAre("disabled: event close", "enabled: event open", "highlight: event close"));
    settle();
    EXPECT_THAT(shown(), ElementsAre("enabled"));
}

TEST_F(WindowButtonTest, AMissingStateWindowIsSkipped)
{
    // A faulty definition with only a normal look: every state change and the mouse still work.
    restore({"enabled"});
    for (S s : {S::enabled, S::disabled, S::selected, S::highlight})
        button->setState(s);
    button->setState(S::enabled);
    act("enter");
    // The press goes to selected and the release back to highlight, although neither look has a
    // window here.
    act("press");
    act("release");
    EXPECT_EQ(button->getState(), S::highlight);
    EXPECT_NE(traced().find("pressed b"), std::string::npos);
}

TEST_F(WindowButtonTest, APlainButtonActivatesOnThePressAndReturnsToHighlightOnRelease)
{
    restore();
    act("enter");
    EXPECT_EQ(button->getState(), S::highlight);
    EXPECT_THAT(shown(), ElementsAre("enabled", "highlight"));
    take();
    act("press");
    EXPECT_EQ(button->getState(), S::selected);
    EXPECT_THAT(shown(), ElementsAre("selected"));
    // The activation follows the state change: event, command 0 through its own onCommand.
    std::vector<std::string> reported = take();
    // Guards the end() - 2 below, which needs at least two entries.
    ASSERT_GE(reported.size(), 2u);
    // Only the tail is compared, because the window events of the change to selected come first.
    EXPECT_THAT(std::vector<std::string>(reported.end() - 2, reported.end()),
                ElementsAre("b: event activate", "parent: command 0 b"));
    EXPECT_NE(traced().find("pressed b"), std::string::npos);
    act("release");
    EXPECT_EQ(button->getState(), S::highlight);
    act("press");
    // The button is still held down here. The release that follows must not bring the highlight
    // back, as the pointer has gone.
    act("leave");
    EXPECT_EQ(button->getState(), S::enabled) << "leaving while pressed";
    act("release");
    EXPECT_EQ(button->getState(), S::enabled);
}

TEST_F(WindowButtonTest, AStickyButtonStaysSelectedThroughReleaseLeaveAndHidingAndIgnoresPresses)
{
    button->sticky = true;
    restore();
    act("enter");
    act("press");
    // On a plain button a release gives highlight, and leaving or hiding gives enabled; sticky
    // holds the selection against them. The final enter shows that hovering does not replace it
    // with highlight either.
    for (const char* action : {"release", "leave", "hide", "show", "enter"}) {
        act(action);
        EXPECT_EQ(button->getState(), S::selected) << action;
    }
    take();
    // The trace is emptied along with the log, since the first press has already written "pressed"
    // to it.
    guard.debugOutput().clear();
    act("press");
    EXPECT_THAT(take(), IsEmpty()) << "a second press reports nothing";
    EXPECT_EQ(traced().find("pressed"), std::string::npos);
    EXPECT_EQ(button->getState(), S::selected);

    button->setEnabled(true);
    EXPECT_EQ(button->getState(), S::selected) << "enabling keeps it selected";
    // Disabling does override the sticky selection, and so does a direct setState below; enabling
    // does not.
    button->setEnabled(false);
    EXPECT_EQ(button->getState(), S::disabled);
    take();
    act("press");
    EXPECT_THAT(take(), ElementsAre()) << "a disabled button does not activate";
    act("leave");
    EXPECT_EQ(button->getState(), S::disabled);
    button->setState(S::enabled);
    EXPECT_EQ(button->getState(), S::enabled);
}

TEST_F(WindowButtonTest, HidingReturnsAHighlightedOrPressedButtonToEnabled)
{
    restore();
    for (const char* before : {"enter", "press"}) {
        SCOPED_TRACE(before);
        // The press is sent without an enter before it, so the two passes hide the button from
        // highlight and from selected.
        button->setState(S::enabled);
        act(before);
        take();
        act("hide");
        EXPECT_EQ(button->getState(), S::enabled);
        EXPECT_THAT(take(), ElementsAre("enabled: event open", "disabled: event close", "selected: event close",
                                        "highlight: event close"))
            << "the state windows hear it through the button only";
        // Shown and left again, so that the next pass starts with a visible button that has no
        // pointer over it.
        act("show");
        act("leave");
    }
    // Disabled is the exception: hiding must not turn it back into a button that can be pressed.
    button->setState(S::disabled);
    act("hide");
    EXPECT_EQ(button->getState(), S::disabled);
}

TEST_F(WindowButtonTest, FlashingAlternatesTheNormalAndFlashWindowsEveryHalfSecond)
{
    restore({"enabled", "disabled", "highlight", "selected", "flash"});
    take();
    button->setFlashing(true);
    EXPECT_TRUE(button->isFlashing());
    // The first step makes the normal window current again at once.
    EXPECT_THAT(take(), ElementsAre("enabled: event close", "enabled: event open", "disabled: event close",
                                    "selected: event close", "highlight: event close"));
    settle();
    EXPECT_THAT(shown(), ElementsAre("enabled"));
    // Two quarters make up the first half second: no change at 0.25, the flash window at 0.5. A
    // plain settle() passes 0 seconds and so does not bring the next change nearer.
    settle(0.25f);
    EXPECT_THAT(shown(), ElementsAre("enabled"));
    settle(0.25f);
    EXPECT_THAT(shown(), ElementsAre("flash"));
    settle(0.5f);
    EXPECT_THAT(shown(), ElementsAre("enabled"));
    settle(0.5f);
    EXPECT_THAT(shown(), ElementsAre("flash"));
    // The state applies to the current member: highlight shows it under the highlight window.
    button->setState(S::highlight);
    settle();
    EXPECT_THAT(shown(), ElementsAre("highlight", "flash"));
    button->setState(S::enabled);

    // Switched off while the flash window is current, so this also has to bring the normal one
    // back. The 2 seconds that follow would cover four changes if the flashing were still running.
    button->setFlashing(false);
    EXPECT_FALSE(button->isFlashing());
    settle();
    EXPECT_THAT(shown(), ElementsAre("enabled"));
    settle(2.0f);
    EXPECT_THAT(shown(), ElementsAre("enabled"));
}

TEST_F(WindowButtonTest, WithoutAFlashWindowTheButtonCannotFlash)
{
    restore();
    take();
    // The request has no effect on the state windows: no event is logged and isFlashing stays
    // false.
    button->setFlashing(true);
    EXPECT_FALSE(button->isFlashing());
    EXPECT_THAT(take(), IsEmpty());
}

TEST_F(WindowButtonTest, TheTooltipOpensAfterMoreThanTheDelayAndTheButtonComesToTheFront)
{
    auto tip = std::make_shared<LoggingWindow>();
    tip->name = "tip";
    tip->log = log;
    // Set before restore, which makes the tooltip a child of the button and closes it.
    button->tooltip = tip;
    restore();
    auto neighbour = std::make_shared<Window>();
    neighbour->name = "neighbour";
    // Added after the button, so it comes last in the parent's list, and the last child is the one
    // in front.
    parent->addChild(false, neighbour);
    EXPECT_EQ(tip->getParent(), button.get());
    EXPECT_FALSE(tip->show) << "closed at restore";
    ASSERT_EQ(parent->getChildren().back(), neighbour);

    act("enter");
    log->clear();
    // 0.5 is exact in binary, so this hits the limit itself, where the tooltip must still be
    // closed; the 0.01 after it goes past.
    settle(0.5f);
    EXPECT_FALSE(button->isTooltipShown()) << "at exactly the delay";
    EXPECT_EQ(parent->getChildren().back(), neighbour);
    settle(0.01f);
    EXPECT_TRUE(button->isTooltipShown());
    EXPECT_TRUE(tip->show);
    EXPECT_THAT(*log, testing::Contains("parent: command 13 tip"));
    EXPECT_EQ(parent->getChildren().back(), button) << "moved to the front";
    EXPECT_NE(traced().find("tooltip on"), std::string::npos);

    act("leave");
    EXPECT_FALSE(button->isTooltipShown());
    // Leaving with the tooltip shown resets the hover time, so the next hover waits for the full
    // delay again.
    EXPECT_EQ(button->getHoverTime(), 0.0f);
    EXPECT_FALSE(tip->show);
    EXPECT_NE(traced().find("tooltip off"), std::string::npos);
}

TEST_F(WindowButtonTest, WithoutATooltipTheButtonStillComesToTheFront)
{
    restore();
    auto neighbour = std::make_shared<Window>();
    parent->addChild(false, neighbour);
    act("enter");
    settle(0.3f);
    // Leaving before the tooltip is due keeps the 0.3 seconds: 0.3 + 0.21 = 0.51 is past the delay
    // of 0.5, while 0.21 alone would not be.
    act("leave");
    act("enter");
    settle(0.21f);
    // isTooltipShown turns true although there is no tooltip window to open, so it tells that the
    // delay has passed, not that something is visible.
    EXPECT_TRUE(button->isTooltipShown()) << "the hover time of the first hover counts";
    EXPECT_EQ(parent->getChildren().back(), button);
    EXPECT_NE(traced().find("tooltip on"), std::string::npos);
}

TEST_F(WindowButtonTest, ADefinitionGivesStateWindowsTooltipAndStickiness)
{
    auto read = objectFromText<WindowButton>(R"(object WindowButton
{
	tooltip = object Window { name = "tip"; }
	tooltipDelay = 1.5;
	sticky = true;
	name = "b";
	children = array {
		object Window { name = "enabled"; } object Window { name = "disabled"; }
		object Window { name = "highlight"; } object Window { name = "selected"; }
	}
}
)");
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->sticky);
    EXPECT_EQ(read->tooltipDelay, 1.5f);
    ASSERT_TRUE(read->tooltip);
    // Loading adds the tooltip after the four listed children, so it is the last one.
    EXPECT_EQ(read->getChildren().back(), read->tooltip);
    EXPECT_EQ(read->getState(), S::enabled);
    std::shared_ptr<Window> selected;
    ASSERT_TRUE(read->findDescendant("selected", selected));
    read->setState(S::selected);
    // This button was not added to the fixture's parent, so settle would not reach it and it is
    // updated directly.
    read->update(0.0f, screen);
    EXPECT_TRUE(selected->show);

    // Written out and read again, stickiness, delay and tooltip must survive, although at this
    // point the tooltip is both a member and one of the children.
    auto copy = roundTrip(*read);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->sticky);
    EXPECT_EQ(copy->tooltipDelay, 1.5f);
    ASSERT_TRUE(copy->tooltip);
    EXPECT_EQ(copy->tooltip->name, "tip");
}

} // namespace
