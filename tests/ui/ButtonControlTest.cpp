/*
 * Drives a ButtonControl with mouse events and frame times, then checks its state, the look it
 * shows and what it reports. The button, its parent and, in the tooltip tests, the tip append to
 * one shared log, so the order of lines across windows can be checked. act() feeds an event and
 * take() hands over the log and empties it, so a test drains whatever its setup logged before it
 * compares. Tooltip openings and closings are counted in the platform trace instead, which is not
 * emptied between steps. Two further tests restore buttons from text and check which keys come
 * back and in what order.
 */
#include "UiTestTypes.h"

#include "support/Persistence.h"
#include "support/PlatformGuard.h"
#include "ui/ButtonControl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace vx;
using namespace vx::test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

std::shared_ptr<RecordingVisual> tagged(const std::string& tag)
{
    auto v = std::make_shared<RecordingVisual>();
    v->tag = tag;
    return v;
}

// Reads the shown look as text, so a mismatch prints a name rather than a pointer. A null visual
// gives "none" and one of another type gives "?", which keeps a missing look distinct from an
// unexpected one.
std::string tagOf(const std::shared_ptr<WindowVisual>& visual)
{
    if (!visual)
        return "none";
    auto recording = std::dynamic_pointer_cast<RecordingVisual>(visual);
    return recording ? recording->tag : "?";
}

// A button "b" with four tagged looks under a logging parent, driven as the window manager does.
class ButtonControlTest : public ::testing::Test {
protected:
    ButtonControlTest()
    {
        parent->name = "parent";
        parent->log = log;
        button->name = "b";
        button->log = log;
        button->highlightedVisual = tagged("highlighted");
        button->selectedVisual = tagged("selected");
        button->enabledVisual = tagged("enabled");
        button->disabledVisual = tagged("disabled");
        parent->addChild(false, button);
        // The looks above were stored straight into their fields; setting the state is what puts
        // the enabled one into visual.
        button->setState(ButtonState::enabled);
    }
    // Must return void, because FAIL() returns from the function it stands in. An unknown action
    // name fails the test instead of being skipped.
    void act(const std::string& action)
    {
        // Both start as true so that the checks after a press prove that onMouseDown cleared them.
        bool capture = true;
        bool focus = true;
        if (action == "enter")
            button->executeEvent("mouseOver");
        else if (action == "leave")
            button->executeEvent("mouseOff");
        else if (action == "press") {
            // Expected of each press, also on a disabled button or without the mouse over it: the
            // press is consumed even when nothing else happens.
            EXPECT_TRUE(button->onMouseDown(capture, focus));
            EXPECT_FALSE(capture);
            EXPECT_FALSE(focus);
        } else if (action == "release")
            EXPECT_TRUE(button->onMouseUp());
        else
            FAIL() << action;
    }
    // Empties the vector in place and keeps the shared object, since the windows hold pointers to
    // that same log.
    std::vector<std::string> take() { return std::exchange(*log, {}); }
    std::string traced() { return guard.debugOutput().text(); }

    // Declared first, so it is built before the windows and destroyed after them.
    PlatformGuard guard;
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<LoggingWindow> parent = std::make_shared<LoggingWindow>();
    std::shared_ptr<ActivateNoting<ButtonControl>> button = std::make_shared<ActivateNoting<ButtonControl>>();
};

// One action and what must hold right after it. The reported lines are compared whole and in
// order, so an empty list means that nothing may be logged.
struct Step {
    std::string action;
    ButtonState state;
    std::string look;
    std::vector<std::string> reported;
};

struct Scenario {
    std::string title;
    bool toggle;
    bool radioMode;
    std::vector<Step> steps;
};

// A press on an enabled button reports to itself first and then sends command 0 to its parent. A
// toggle that switches on adds command 10 after these; switching off sends command 11 alone.
const std::vector<std::string> activation{"b: event activate", "parent: command 0 b"};
const std::vector<std::string> switchedOn{"b: event activate", "parent: command 0 b", "parent: command 10 b"};

// All scenarios run on the same button, so each one has to begin with the mouse outside and the
// state enabled.
TEST_F(ButtonControlTest, StateTableOfPlainToggleAndRadioButtons)
{
    using S = ButtonState;
    // Activation comes with the press, not the release. A toggle's second press switches it to
    // enabled even under the mouse, and the release then brings the highlight back. In radio mode
    // a second press changes nothing and reports nothing, so a selected button cannot be switched
    // off by pressing it.
    const std::vector<Scenario> scenarios{
        {"plain", false, false,
         {{"enter", S::highlighted, "highlighted", {}},
          {"press", S::selected, "selected", activation},
          {"release", S::highlighted, "highlighted", {}},
          {"press", S::selected, "selected", activation},
          {"leave", S::enabled, "enabled", {}},
          {"release", S::enabled, "enabled", {}}}},
        {"toggle", true, false,
         {{"enter", S::highlighted, "highlighted", {}},
          {"press", S::selected, "selected", switchedOn},
          {"release", S::selected, "selected", {}},
          {"leave", S::selected, "selected", {}},
          {"enter", S::selected, "selected", {}},
          {"press", S::enabled, "enabled", {"parent: command 11 b"}},
          {"release", S::highlighted, "highlighted", {}},
          {"leave", S::enabled, "enabled", {}}}},
        {"radio", true, true,
         {{"enter", S::highlighted, "highlighted", {}},
          {"press", S::selected, "selected", switchedOn},
          {"release", S::selected, "selected", {}},
          {"press", S::selected, "selected", {}},
          {"release", S::selected, "selected", {}}}},
    };
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.title);
        button->toggle = scenario.toggle;
        button->radioMode = scenario.radioMode;
        button->setState(ButtonState::enabled);
        // Drops whatever the reset logged, so the first step sees its own lines only.
        take();
        for (size_t i = 0; i < scenario.steps.size(); ++i) {
            const Step& step = scenario.steps[i];
            SCOPED_TRACE("step " + std::to_string(i) + " " + step.action);
            act(step.action);
            EXPECT_EQ(button->getState(), step.state);
            EXPECT_EQ(tagOf(button->visual), step.look);
            EXPECT_EQ(take(), step.reported);
        }
        // The radio steps end with the mouse still over the button; the other two have already
        // left it.
        if (button->isHovering())
            act("leave");
    }
}

TEST_F(ButtonControlTest, APressWithoutTheMouseOverItIsConsumedAndDoesNothing)
{
    act("press");
    EXPECT_EQ(button->getState(), ButtonState::enabled);
    EXPECT_EQ(tagOf(button->visual), "enabled");
    EXPECT_THAT(take(), IsEmpty());
}

TEST_F(ButtonControlTest, ADisabledToggleButtonStillSwitchesAndReportsButNeverActivates)
{
    button->toggle = true;
    // From here state and look part ways: presses still move the state, while the visual stays on
    // the disabled look.
    button->setEnabled(false);
    EXPECT_EQ(tagOf(button->visual), "disabled");
    act("enter");
    act("press");
    EXPECT_EQ(button->getState(), ButtonState::selected);
    EXPECT_EQ(tagOf(button->visual), "disabled") << "the look stays";
    // An enabled toggle would log three lines here; the activate event and command 0 are absent.
    EXPECT_THAT(take(), ElementsAre("parent: command 10 b"));
    act("press");
    EXPECT_THAT(take(), ElementsAre("parent: command 11 b"));
}

TEST_F(ButtonControlTest, MissingLooksFallBackToTheNormalOneAndEnablingShowsTheStateAgain)
{
    // With no highlighted look, hovering shows the enabled one.
    button->highlightedVisual.reset();
    act("enter");
    EXPECT_EQ(tagOf(button->visual), "enabled");

    // Disabled with no disabled look: nothing at all is drawn.
    button->disabledVisual.reset();
    button->setState(ButtonState::selected);
    button->setEnabled(false);
    EXPECT_EQ(button->visual, nullptr);
    // The state changes underneath while the visual stays null; enabling later shows the look of
    // whatever state is current by then.
    button->setState(ButtonState::highlighted);
    EXPECT_EQ(button->visual, nullptr) << "a disabled button keeps its look";
    button->setState(ButtonState::selected);
    button->setEnabled(true);
    EXPECT_EQ(tagOf(button->visual), "selected");
    EXPECT_EQ(button->getState(), ButtonState::selected);

    // Giving a visual gives the normal look.
    button->setVisual(tagged("new"));
    // Unlike setEnabled(false), which showed nothing without a disabled look, the state alone
    // falls back to the normal look.
    button->setState(ButtonState::disabled);
    EXPECT_EQ(tagOf(button->visual), "new") << "an enabled button in state disabled with no look";
}

TEST_F(ButtonControlTest, ADefinitionWithoutANormalLookDrawsNothingEvenWithAVisual)
{
    auto read = objectFromText<ButtonControl>(R"(object ButtonControl
{
	highlighted = object RecordingVisual { tag = "h"; }
	visual = object RecordingVisual { tag = "v"; }
	name = "b";
}
)");
    ASSERT_TRUE(read);
    // The visual key was read, but the button is enabled and its state decides the look; with no
    // enabled look that leaves null.
    EXPECT_EQ(read->visual, nullptr);
    read->executeEvent("mouseOver");
    EXPECT_EQ(tagOf(read->visual), "h");
    read->executeEvent("mouseOff");
    EXPECT_EQ(read->visual, nullptr);
}

TEST_F(ButtonControlTest, KeysAreReadAndWrittenInBinderOrderWithoutTheVisual)
{
    auto read = objectFromText<ButtonControl>(R"(object ButtonControl
{
	highlighted = object RecordingVisual { tag = "h"; }
	selected = object RecordingVisual { tag = "s"; }
	enabled = object RecordingVisual { tag = "e"; }
	disabled = object RecordingVisual { tag = "d"; }
	tooltip = object Window { name = "tip"; }
	tooltipDelay = 0.5;
	toggle = true;
	controlenabled = false;
	name = "b";
	visual = object RecordingVisual { tag = "v"; }
}
)");
    ASSERT_TRUE(read);
    EXPECT_FLOAT_EQ(read->tooltipDelay, 0.5f);
    EXPECT_TRUE(read->toggle);
    EXPECT_FALSE(read->enabled);
    ASSERT_NE(read->getTooltip(), nullptr);
    EXPECT_EQ(read->getTooltip()->getParent(), read.get()) << "the tooltip becomes a child";
    EXPECT_EQ(tagOf(read->visual), "v") << "a disabled button keeps what it read until it is enabled";
    read->setEnabled(true);
    EXPECT_EQ(tagOf(read->visual), "e");

    const std::string written = documentOf(*read);
    // The leading newline and tab tie the match to the start of a key, so "enabled =" is not found
    // inside "controlenabled =".
    EXPECT_EQ(written.find("\n\tvisual ="), std::string::npos) << written;
    // Each search starts from the beginning of the text, so a key written too early gives a
    // position below the last one and fails.
    size_t last = 0;
    for (const char* key : {"highlighted =", "selected =", "enabled =", "disabled =", "tooltip =", "tooltipDelay =",
                            "toggle =", "controlenabled =", "name ="}) {
        const size_t at = written.find(std::string("\n\t") + key);
        ASSERT_NE(at, std::string::npos) << key << "\n" << written;
        EXPECT_GT(at, last) << key << "\n" << written;
        last = at;
    }
    auto again = roundTrip(*read);
    ASSERT_TRUE(again);
    // No visual was written, so this look was worked out again from the state on reading.
    EXPECT_EQ(tagOf(again->visual), "e");

    // A definition that leaves the keys out resets the delay and the flag.
    AsciiReader reader(std::make_shared<StringInput>("object ButtonControl\n{\n\tname = \"c\";\n}\n"));
    ASSERT_TRUE(read->restore(reader));
    // The same object held 0.5 from the first definition, so 0.2 shows that a missing key writes
    // the default back.
    EXPECT_FLOAT_EQ(read->tooltipDelay, 0.2f);
    EXPECT_TRUE(read->enabled);

    // A copy shares the looks and the tooltip.
    auto copy = std::static_pointer_cast<ButtonControl>(std::shared_ptr<Persistable>(again->clone()));
    // Pointers are compared, so a deep copy with equal tags would fail.
    EXPECT_EQ(copy->enabledVisual, again->enabledVisual);
    EXPECT_EQ(copy->getTooltip(), again->getTooltip());
}

// The tooltip: a window "tip" of the button, opened after the hover time passes the delay.
class ButtonTooltipTest : public ButtonControlTest {
protected:
    ButtonTooltipTest()
    {
        tip->name = "tip";
        tip->log = log;
        button->tooltip = tip;
        // The tip was stored straight into the field; onRestored is what makes it a child of the
        // button.
        button->onRestored();
        button->setParent(parent.get()); // restoring unlinks the button from its parent
        take();
    }
    void frame(float seconds) { button->update(seconds, parent->absoluteRect); }
    // Counts over the whole trace since the test began, so the numbers add up across hovers: a
    // second opening is expected as 2.
    size_t count(const std::string& text)
    {
        const std::string t = traced();
        size_t n = 0;
        for (size_t at = t.find(text); at != std::string::npos; at = t.find(text, at + 1))
            ++n;
        return n;
    }
    std::shared_ptr<LoggingWindow> tip = std::make_shared<LoggingWindow>();
};

// With a delay of 0.2 s, the hovers of 0.15 and 0.04 add up to 0.19 and stay closed; 0.02 more
// gives 0.21 and opens the tip. Leaving before it opens keeps the time, while leaving after it has
// opened sets it back to 0.
TEST_F(ButtonTooltipTest, OpensOnceAfterTheDelayAddingUpHoversUntilItOpensAndClosesOnLeaving)
{
    EXPECT_EQ(tip->getParent(), button.get());
    act("enter");
    frame(0.15f);
    act("leave");
    act("enter");
    frame(0.04f);
    EXPECT_FALSE(button->isTooltipShown()) << "0.19 s";
    EXPECT_EQ(count("tooltip on"), 0u);
    take();
    frame(0.02f);
    EXPECT_TRUE(button->isTooltipShown()) << "0.21 s";
    EXPECT_EQ(count("tooltip on"), 1u);
    EXPECT_TRUE(tip->show);
    EXPECT_FLOAT_EQ(tip->alpha, 1.0f);
    EXPECT_THAT(take(), testing::IsSupersetOf({"parent: command 13 tip", "tip: event open"}));
    frame(1.0f);
    EXPECT_EQ(count("tooltip on"), 1u) << "once per hover";

    act("leave");
    EXPECT_EQ(count("tooltip off"), 1u);
    EXPECT_THAT(take(), testing::Contains("tip: event close"));
    EXPECT_FLOAT_EQ(button->getHoverTime(), 0.0f);
    act("enter");
    // The time starts from 0 again, so this lands exactly on the delay and shows that it must be
    // exceeded, not just reached.
    frame(0.2f);
    EXPECT_FALSE(button->isTooltipShown()) << "exactly the delay is not enough";
    frame(0.001f);
    EXPECT_TRUE(button->isTooltipShown());
    EXPECT_EQ(count("tooltip on"), 2u);
}

TEST_F(ButtonTooltipTest, WithoutATooltipTheLinesAreStillTraced)
{
    button->tooltip.reset();
    act("enter");
    frame(0.3f);
    act("leave");
    EXPECT_EQ(count("tooltip on"), 1u);
    EXPECT_EQ(count("tooltip off"), 1u);
}

TEST_F(ButtonTooltipTest, EnablingMakesADescendantNamedTooltipTheTooltip)
{
    // Enabling looks for the name even when the button is already enabled. The current tip is
    // named "tip", so it does not match.
    button->setEnabled(true);
    EXPECT_EQ(button->getTooltip(), tip) << "no descendant of that name: the tooltip stays";

    auto holder = std::make_shared<Window>();
    auto named = std::make_shared<LoggingWindow>();
    named->name = "tooltip";
    named->log = log;
    holder->addChild(false, named);
    // The window sits one level down, under holder, so looking through direct children alone would
    // miss it.
    button->addChild(false, holder);
    button->setEnabled(true);
    EXPECT_EQ(button->getTooltip(), named);
    take();
    act("enter");
    frame(0.3f);
    EXPECT_THAT(take(), testing::Contains("tooltip: event open"));
}

} // namespace
