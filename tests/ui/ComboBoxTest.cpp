/*
 * Exercises a combo box restored from a text definition: how it builds its list, opens, closes and
 * changes its choice. Most tests call restore(), which parses the definition, counts selection
 * signals in changes and puts the box into a logging screen window. They then press its parts
 * through pressAsManager or call the box directly. A press changes isListOpen() at once, but
 * hiding the backdrop takes updates, so settle() has to run before show is checked for a closed
 * list. Commands that the box does not handle itself end up in the log shared with the screen
 * window.
 */
#include "UiTestTypes.h"
#include "Screens.h"

#include "support/Persistence.h"
#include "support/PlatformGuard.h"
#include "ui/ComboBox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;
using testing::ElementsAre;

namespace {

using vx::test::smallScreen;

// The index in defaultChoice counts from zero, so 1 selects "team". The backdrop has no size here,
// because the box works it out from its rows. DefinitionWithoutAPartIsRefused searches for the
// four part definitions character by character, so a change of spacing here must be repeated
// there.
const char* const channelBox = R"(object ComboBox
{
	name = "channel";
	position = vec2i(10, 10);
	size = vec2i(120, 20);
	current = object TextControl { name = "current"; size = vec2i(100, 20); }
	down = object OverlayButton { name = "down"; position = vec2i(100, 0); size = vec2i(20, 20); }
	backdrop = object Window { name = "backdrop"; }
	choiceButtonPrototype = object ButtonControl { name = "row"; size = vec2i(50, 16); }
	choices = array { "all"; "team"; "whisper"; }
	defaultChoice = 1;
})";

class ComboBoxTest : public ::testing::Test {
protected:
    ComboBoxTest()
    {
        // The name becomes the prefix of the logged lines, as in "screen: command 0 elsewhere".
        screenWindow->name = "screen";
        screenWindow->size = {640, 480};
        screenWindow->log = log;
        neighbour->name = "neighbour";
        screenWindow->addChild(false, neighbour);
    }
    std::shared_ptr<ComboBox> restore(const std::string& text = channelBox)
    {
        auto box = objectFromText<ComboBox>(text);
        // A fatal assertion cannot be used in a function that returns a value, so a failed parse
        // is recorded here and null returned; callers assert on the box before using it.
        EXPECT_TRUE(box) << text;
        if (!box)
            return nullptr;
        // Connected only after the parse, so the default choice made during the restore is not
        // counted and changes starts at 0.
        box->selectionChanged.connect([this] { ++changes; });
        screenWindow->addChild(false, box);
        // The list's close completes at the next update.
        settle();
        return box;
    }
    void settle()
    {
        for (int i = 0; i < 3; ++i)
            screenWindow->update(0.01f, smallScreen);
    }
    std::vector<std::string> buttonNames(const ComboBox& box) const
    {
        std::vector<std::string> names;
        for (const auto& button : box.getChoiceButtons())
            names.push_back(button->name);
        return names;
    }
    std::string traced() { return guard.debugOutput().text(); }

    // Declared first, so it is built before the windows and destroyed after them.
    PlatformGuard guard;
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<LoggingWindow> screenWindow = std::make_shared<LoggingWindow>();
    std::shared_ptr<Window> neighbour = std::make_shared<Window>();
    int changes = 0;
};

TEST_F(ComboBoxTest, RestoreBuildsAClosedListBelowTheControl)
{
    auto box = restore();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->current->text, "team");
    EXPECT_EQ(box->currentIndex, 1);
    EXPECT_FALSE(box->isListOpen());
    const auto& children = box->getChildren();
    // The order counts: current, then down, then the backdrop as the last child.
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(*children.begin(), box->current);
    EXPECT_EQ(*std::next(children.begin()), box->down);
    EXPECT_EQ(children.back(), box->backdrop);
    EXPECT_FALSE(box->backdrop->show);
    // Three rows of 16 make the height of 48. The width of 120 is that of the box, and the list
    // starts at y 20, the height of the box.
    EXPECT_EQ(box->backdrop->size, (Vector2i{120, 48}));
    EXPECT_EQ(box->backdrop->position, (Vector2i{0, 20}));
    EXPECT_THAT(buttonNames(*box), ElementsAre("all", "team", "whisper"));
    int y = 0;
    for (const auto& button : box->getChoiceButtons()) {
        // The prototype's width of 50 gives way to the full 120, while its height of 16 is kept
        // and sets the row step: 0, 16, 32.
        EXPECT_EQ(button->size, (Vector2i{120, 16}));
        EXPECT_EQ(button->position, (Vector2i{0, y}));
        EXPECT_EQ(button->getParent(), box->backdrop.get());
        // One label, click-through, at (2, 2), with the choice's text.
        ASSERT_EQ(button->getChildren().size(), 1u);
        auto label = std::dynamic_pointer_cast<TextControl>(button->getChildren().front());
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text, button->name);
        EXPECT_TRUE(label->clickThrough);
        EXPECT_EQ(label->position, (Vector2i{2, 2}));
        y += 16;
    }
    // The list lies over the siblings: the combo box was brought to the front.
    EXPECT_EQ(screenWindow->getChildren().back(), box);
}

TEST_F(ComboBoxTest, RoadOfOneChoice)
{
    auto box = restore();
    ASSERT_TRUE(box);
    // A sibling added after the box takes the last place, so the check further down shows that
    // opening brings the box to the front again.
    screenWindow->addChild(false, std::make_shared<Window>());
    pressAsManager(*box->down);
    EXPECT_TRUE(box->isListOpen());
    settle();
    EXPECT_TRUE(box->backdrop->show);
    for (const auto& button : box->getChoiceButtons())
        EXPECT_TRUE(button->show);
    // Opened, the combo box is drawn after every sibling, so its list covers them.
    EXPECT_EQ(screenWindow->getChildren().back(), box);
    EXPECT_EQ(changes, 0);

    // Forgets what was logged while opening, so that the loop below sees only the commands of this
    // choice.
    log->clear();
    pressAsManager(*box->getChoiceButtons()[2]);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(box->isListOpen());
    EXPECT_EQ(box->current->text, "whisper");
    EXPECT_EQ(box->currentIndex, 2);
    settle();
    EXPECT_FALSE(box->backdrop->show);
    // The choice stays inside the combo box.
    for (const auto& line : *log)
        EXPECT_FALSE(line.starts_with("screen: command 0")) << line;

    // "down" again opens, a second press closes.
    pressAsManager(*box->down);
    EXPECT_TRUE(box->isListOpen());
    pressAsManager(*box->down);
    EXPECT_FALSE(box->isListOpen());
    settle();
    EXPECT_FALSE(box->backdrop->show);
    // Still 1: opening and closing with "down" is no selection.
    EXPECT_EQ(changes, 1);
}

TEST_F(ComboBoxTest, EqualTextsSelectTheFirstAndAChoiceNamedDownIsSelected)
{
    auto box = restore();
    ASSERT_TRUE(box);
    box->setChoices({"first", "same", "same"}, 0);
    pressAsManager(*box->down);
    ASSERT_TRUE(box->isListOpen());
    // The third button is pressed but index 1 results, since a choice is looked up by its text and
    // the first "same" wins.
    pressAsManager(*box->getChoiceButtons()[2]);
    EXPECT_EQ(box->currentIndex, 1);
    EXPECT_EQ(changes, 1);

    // The choice test comes first: the choice "down" is selected, not toggled.
    box->setChoices({"first", "down"}, 0);
    // The list is closed at this point, so a press taken as the toggle would have opened it.
    pressAsManager(*box->getChoiceButtons()[1]);
    EXPECT_FALSE(box->isListOpen());
    EXPECT_EQ(box->currentIndex, 1);
    EXPECT_EQ(box->current->text, "down");
    EXPECT_EQ(changes, 2);
}

TEST_F(ComboBoxTest, NoChoices)
{
    auto box = restore();
    ASSERT_TRUE(box);
    box->setChoices({}, 0);
    EXPECT_EQ(box->backdrop->size.y, 0);
    EXPECT_TRUE(box->getChoiceButtons().empty());
    EXPECT_FALSE(box->selectChoice("team"));
    // With no entry at index 0 there is no text to take over, so the old one stays.
    EXPECT_EQ(box->current->text, "team");
    pressAsManager(*box->down);
    EXPECT_TRUE(box->isListOpen());
    settle();
    // The three restored buttons are gone as well, after the updates in settle().
    EXPECT_TRUE(box->backdrop->getChildren().empty());
}

TEST_F(ComboBoxTest, SetChoicesTwiceLeavesOnlyTheSecondSet)
{
    auto box = restore();
    ASSERT_TRUE(box);
    // A copy of the vector, which keeps the old buttons alive so that their removed flag can be
    // read after they are replaced.
    const auto first = box->getChoiceButtons();
    box->setChoices({"red", "blue"}, 0);
    EXPECT_THAT(buttonNames(*box), ElementsAre("red", "blue"));
    // The old buttons' close ends once the list updates, that is while it is open.
    pressAsManager(*box->down);
    settle();
    std::vector<std::string> inBackdrop;
    for (const auto& child : box->backdrop->getChildren())
        inBackdrop.push_back(child->name);
    EXPECT_THAT(inBackdrop, ElementsAre("red", "blue"));
    for (const auto& old : first)
        EXPECT_TRUE(old->removed);
    EXPECT_EQ(box->backdrop->size, (Vector2i{120, 32}));
    EXPECT_EQ(box->current->text, "red");
}

TEST_F(ComboBoxTest, OutOfRangeIndexKeepsTheTextButIsStored)
{
    auto box = restore();
    ASSERT_TRUE(box);
    // Index 3 is one past the last of three choices and -1 lies before the first. Code that reads
    // currentIndex must therefore check the range itself.
    for (int index : {5, 3, -1}) {
        box->setChoices({"a", "b", "c"}, index);
        EXPECT_EQ(box->current->text, "team") << index;
        EXPECT_EQ(box->currentIndex, index);
    }
}

TEST_F(ComboBoxTest, CodeSelectsWithoutTheSignalAndWorksWhileDisabled)
{
    auto box = restore();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->selectChoice("whisper"));
    EXPECT_EQ(box->currentIndex, 2);
    EXPECT_EQ(box->current->text, "whisper");
    // The comparison is exact: another case or a trailing space finds nothing, and the index stays
    // at 2.
    EXPECT_FALSE(box->selectChoice("Whisper"));
    EXPECT_FALSE(box->selectChoice("whisper "));
    EXPECT_EQ(box->currentIndex, 2);
    EXPECT_EQ(changes, 0);

    box->setEnabled(false);
    // Disabling the box reaches its down button and leaves the box's own flag set. Only the press
    // is blocked; selectChoice and setChoices go on working.
    EXPECT_TRUE(box->enabled);
    EXPECT_FALSE(box->down->enabled);
    pressAsManager(*box->down);
    EXPECT_FALSE(box->isListOpen());
    EXPECT_TRUE(box->selectChoice("all"));
    EXPECT_EQ(box->currentIndex, 0);
    box->setChoices({"x", "y"}, 1);
    EXPECT_EQ(box->current->text, "y");
    box->setEnabled(true);
    pressAsManager(*box->down);
    EXPECT_TRUE(box->isListOpen());
}

TEST_F(ComboBoxTest, OtherCommandsGoToTheParent)
{
    auto box = restore();
    ASSERT_TRUE(box);
    log->clear();
    // The box handles command 0 when the name is a choice or "down". Another name, or the same
    // name with command 10, is passed on.
    box->onCommand(0, "elsewhere");
    box->onCommand(10, "down");
    EXPECT_THAT(*log, ElementsAre("screen: command 0 elsewhere", "screen: command 10 down"));
    EXPECT_FALSE(box->isListOpen());
}

TEST_F(ComboBoxTest, DefinitionWithoutAPartIsRefused)
{
    const std::string full = channelBox;
    struct Case {
        const char* key;
        const char* line;
    };
    for (const Case& c : {Case{"current", "current = object TextControl { name = \"current\"; size = vec2i(100, 20); }"},
             Case{"down", "down = object OverlayButton { name = \"down\"; position = vec2i(100, 0); size = vec2i(20, 20); }"},
             Case{"backdrop", "backdrop = object Window { name = \"backdrop\"; }"},
             Case{"choiceButtonPrototype", "choiceButtonPrototype = object ButtonControl { name = \"row\"; size = vec2i(50, 16); }"}}) {
        std::string text = full;
        const auto at = text.find(c.line);
        // Erasing at npos would throw, so a definition that no longer matches stops the test here
        // with its key.
        ASSERT_NE(at, std::string::npos) << c.key;
        text.erase(at, std::string(c.line).size());
        // Each round starts with an empty trace, so a message from the round before cannot satisfy
        // the check.
        guard.debugOutput().clear();
        EXPECT_FALSE(objectFromText<ComboBox>(text)) << c.key;
        EXPECT_NE(traced().find(std::string("combo box channel has no ") + c.key), std::string::npos) << traced();
        EXPECT_TRUE(guard.messageBox().shown().empty());
    }
}

TEST_F(ComboBoxTest, CopySharesItsParts)
{
    auto box = restore();
    ASSERT_TRUE(box);
    auto copy = std::dynamic_pointer_cast<ComboBox>(std::shared_ptr<Persistable>(box->clone()));
    ASSERT_TRUE(copy);
    // The clone is shallow: both boxes point to the same label, backdrop and buttons, so a change
    // to one of these parts shows in both.
    EXPECT_EQ(copy->current, box->current);
    EXPECT_EQ(copy->backdrop, box->backdrop);
    EXPECT_EQ(copy->getChoiceButtons(), box->getChoiceButtons());
    EXPECT_EQ(copy->choices, box->choices);
    EXPECT_EQ(copy->currentIndex, 1);
}

} // namespace
