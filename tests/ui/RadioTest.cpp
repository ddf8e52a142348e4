/*
 * Checks two ways to keep one button out of several selected: a radio bar that holds the button
 * objects themselves, and a radio group that finds its members by name among its descendants. Both
 * make their choice when restored and then react to the click command a pressed button sends to
 * its parent, resetting the other buttons and passing the command on. A logging screen window on
 * top records what arrives there, and the tests compare that list with the button states. Each
 * test clears the log before a press, so that only its own commands are checked.
 */
#include "UiTestTypes.h"
#include "Screens.h"

#include "support/Persistence.h"
#include "support/PlatformGuard.h"
#include "ui/RadioBar.h"
#include "ui/RadioGroup.h"
#include "ui/TextButton.h"
#include "ui/WindowButton.h"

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

using vx::test::smallScreen;

// A press as the window manager gives it: the pointer comes over the button, then the left button.
void press(Window& button)
{
    // The mouseOver has to come first, because the buttons act on a press only once the pointer is
    // over them. The two flags are just passed along; their results do not matter here.
    button.executeEvent("mouseOver");
    bool capture = false;
    bool focus = false;
    button.onMouseDown(capture, focus);
    button.onMouseUp();
}

// Keeps the lines for commands 0, 10 and 11 that reached the screen, in their order, and drops the
// rest of the log, such as window events.
std::vector<std::string> commands(const std::vector<std::string>& log)
{
    std::vector<std::string> seen;
    for (const auto& line : log) {
        if (line.starts_with("screen: command 0") || line.starts_with("screen: command 10") ||
            line.starts_with("screen: command 11"))
            seen.push_back(line);
    }
    return seen;
}

class RadioTest : public ::testing::Test {
protected:
    RadioTest()
    {
        screenWindow->name = "screen";
        screenWindow->size = {640, 480};
        screenWindow->log = log;
    }
    template <class T>
    std::shared_ptr<T> restore(const std::string& text)
    {
        // The object is restored before it gets a parent, so its first selection is made without
        // the screen above it. A failed restore is reported, and an empty object stands in so the
        // test does not use a null pointer.
        auto made = objectFromText<T>(text);
        EXPECT_TRUE(made) << text;
        if (!made)
            return std::make_shared<T>();
        screenWindow->addChild(false, made);
        return made;
    }

    PlatformGuard guard;
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<LoggingWindow> screenWindow = std::make_shared<LoggingWindow>();
};

// The widths 30, 40 and 30 with a spacing of 4 decide the positions checked in the test below.
const char* const threeToggles = R"(object RadioBar
{
	name = "bar";
	layout = "horizontal";
	hspacing = 4;
	buttons = array
	{
		object TextButton { name = "A"; text = "A"; toggle = true; size = vec2i(30, 20); }
		object TextButton { name = "B"; text = "B"; toggle = true; size = vec2i(40, 20); }
		object TextButton { name = "C"; text = "C"; toggle = true; size = vec2i(30, 20); }
	}
}
)";

TEST_F(RadioTest, ARadioBarSelectsItsFirstButtonAndMovesTheSelectionToTheOnePressed)
{
    auto bar = restore<RadioBar>(threeToggles);
    ASSERT_EQ(bar->buttons.size(), 3u);
    const auto a = bar->buttons.front();
    const auto b = *std::next(bar->buttons.begin());
    const auto c = bar->buttons.back();
    EXPECT_EQ(bar->getChildren().size(), 3u);
    EXPECT_EQ(b->getParent(), bar.get());
    EXPECT_TRUE(a->radioMode && b->radioMode && c->radioMode);
    EXPECT_EQ(bar->selected, a);
    EXPECT_EQ(a->getState(), ButtonState::selected);
    EXPECT_EQ(b->getState(), ButtonState::enabled);

    // The Layout arranges them in a row.
    bar->update(0.0f, smallScreen);
    // Each button starts where the one before it ends plus the spacing: 30 + 4 = 34 for B, then 34
    // + 40 + 4 = 78 for C.
    EXPECT_EQ(b->position, (Vector2i{34, 0}));
    EXPECT_EQ(c->position, (Vector2i{78, 0}));

    log->clear();
    press(*b);
    EXPECT_EQ(a->getState(), ButtonState::enabled);
    EXPECT_EQ(b->getState(), ButtonState::selected);
    EXPECT_EQ(bar->selected, b);
    // One press brings two commands to the screen: the click itself, 0, followed by 10, both with
    // the name of the pressed button.
    EXPECT_THAT(commands(*log), ElementsAre("screen: command 0 B", "screen: command 10 B"));

    log->clear();
    press(*b);
    EXPECT_THAT(commands(*log), IsEmpty()) << "pressing the selected button sends nothing";
    EXPECT_EQ(b->getState(), ButtonState::selected);
    EXPECT_EQ(bar->selected, b);

    // A click from a child that is not one of the buttons resets the look but keeps the choice.
    bar->onCommand(0, "stranger");
    EXPECT_EQ(b->getState(), ButtonState::enabled);
    EXPECT_EQ(bar->selected, b);
    EXPECT_THAT(commands(*log), ElementsAre("screen: command 0 stranger"));
}

TEST_F(RadioTest, ARadioBarWithoutButtonsOrWithChildrenOfItsOwnAdoptsNothing)
{
    auto empty = restore<RadioBar>("object RadioBar { name = \"empty\"; }");
    EXPECT_TRUE(empty->getChildren().empty());
    EXPECT_FALSE(empty->selected);
    empty->onCommand(0, "x"); // nothing to reset

    auto own = restore<RadioBar>("object RadioBar { name = \"own\"; children = array { object Window { name = "
                                 "\"w\"; } } buttons = array { object TextButton { name = \"A\"; } } }");
    ASSERT_EQ(own->buttons.size(), 1u);
    // The one child is the window "w": a bar that already has children does not add the listed
    // buttons to them, and so leaves those buttons out of radio mode and selects none.
    EXPECT_EQ(own->getChildren().size(), 1u);
    EXPECT_FALSE(own->buttons.front()->radioMode);
    EXPECT_FALSE(own->selected);
    EXPECT_EQ(own->buttons.front()->getState(), ButtonState::enabled);
}

TEST_F(RadioTest, ARadioBarIsWrittenWithItsButtonsAndCopiedSharingThem)
{
    auto bar = restore<RadioBar>(threeToggles);
    const std::string written = documentOf(*bar);
    // "buttons" has to be written before "hspacing"; if it were missing, find would return npos,
    // the largest value, and the comparison would fail.
    EXPECT_LT(written.find("buttons"), written.find("hspacing")) << written;
    auto copy = std::static_pointer_cast<RadioBar>(std::shared_ptr<Persistable>(bar->clone()));
    // The lists hold pointers, so equality means that the copy refers to the same button objects,
    // and its selection to the same one among them.
    EXPECT_EQ(copy->buttons, bar->buttons);
    EXPECT_EQ(copy->selected, bar->selected);
    EXPECT_EQ(copy->hspacing, 4);
}

// Window buttons x, y (inside a panel) and z, a plain window "w" and a missing name in the group.
const char* const group = R"(object RadioGroup
{
	name = "group";
	buttons = array { "x"; "w"; "y"; "nobody"; "z"; }
	initialSelection = "y";
	children = array
	{
		object WindowButton { name = "x"; }
		object Window { name = "panel"; children = array { object WindowButton { name = "y"; } } }
		object WindowButton { name = "z"; }
		object Window { name = "w"; }
	}
}
)";

TEST_F(RadioTest, ARadioGroupSelectsItsInitialMemberAndDeselectsTheOthersOnAClick)
{
    auto radio = restore<RadioGroup>(group);
    ASSERT_EQ(radio->members.size(), 3u) << "w is not a window button and nobody is missing: both skipped";
    std::shared_ptr<WindowButton> x, y, z;
    // The button y lies inside the panel, one level deeper than x and z, so the group has to
    // search below its direct children to find it.
    ASSERT_TRUE(radio->findChild("x", x) && radio->findChild("y", y) && radio->findChild("z", z));
    EXPECT_THAT(radio->members, ElementsAre(x, y, z));
    // Sticky is not set in the text, so the group has turned it on for each member.
    EXPECT_TRUE(x->sticky && y->sticky && z->sticky);
    EXPECT_EQ(y->getState(), WindowButtonState::selected);
    EXPECT_EQ(x->getState(), WindowButtonState::enabled);

    log->clear();
    press(*z);
    EXPECT_EQ(z->getState(), WindowButtonState::selected);
    EXPECT_EQ(y->getState(), WindowButtonState::enabled);
    // Unlike the radio bar, the group adds no command 10; only the click itself goes up.
    EXPECT_THAT(commands(*log), ElementsAre("screen: command 0 z"));

    log->clear();
    press(*z);
    EXPECT_THAT(commands(*log), IsEmpty()) << "a selected window button ignores presses";

    // A click of another name leaves the members alone and goes on.
    radio->onCommand(0, "elsewhere");
    EXPECT_EQ(z->getState(), WindowButtonState::selected);
    EXPECT_THAT(commands(*log), ElementsAre("screen: command 0 elsewhere"));
}

TEST_F(RadioTest, ADisabledOrUnknownInitialSelectionLeavesEveryMemberUnselected)
{
    std::string text = group;
    // 22 is the length of the searched text, from the key to the closing quote. Only the initial
    // selection changes: "y" stays in the button list, and "q" is the name of no member.
    text.replace(text.find("initialSelection = \"y\""), 22, "initialSelection = \"q\"");
    auto unknown = restore<RadioGroup>(text);
    for (const auto& member : unknown->members)
        EXPECT_EQ(member->getState(), WindowButtonState::enabled) << member->name;

    // A member disabled before the group is restored stays so.
    RadioGroup built;
    built.buttons = {"y"};
    built.initialSelection = "y";
    auto y = std::make_shared<WindowButton>();
    y->name = "y";
    // The state is set before onRestored runs, so the group meets a disabled button as its initial
    // selection. It must still accept it as a member but not select it, or a disabled button would
    // become active again.
    y->setState(WindowButtonState::disabled);
    built.addChild(false, y);
    // Called by hand because this group is built in code and not read from text. The names and the
    // child must be in place first, since this is the step that looks up the members.
    built.onRestored();
    EXPECT_EQ(y->getState(), WindowButtonState::disabled);
    EXPECT_THAT(built.members, ElementsAre(y));

    auto copy = std::static_pointer_cast<RadioGroup>(std::shared_ptr<Persistable>(built.clone()));
    // The copy's members are the same button objects, so a state change made through one group is
    // visible through the other.
    EXPECT_EQ(copy->members, built.members);
    EXPECT_EQ(copy->initialSelection, "y");
}

} // namespace
