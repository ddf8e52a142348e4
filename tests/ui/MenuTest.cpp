/*
 * Checks how a menu arranges its items and how text buttons react to the mouse. The first tests
 * use plain controls: they fill a menu's items, call onRestored, then read back sizes, positions
 * and parents. The fixture's tests share one restored button under a logging parent, with act
 * feeding it events and mouse calls, and lastColor and draws reading the text draws the test
 * device recorded. Button and parent write to one log, which commands empties on each call, so a
 * check sees only what happened since the previous call.
 */
#include "UiTestTypes.h"
#include "Screens.h"

#include "graphics/GraphicsTestDevice.h"
#include "graphics/TextureLibrary.h"
#include "support/DataFolder.h"
#include "support/Persistence.h"
#include "ui/FontManager.h"
#include "ui/Menu.h"
#include "ui/MenuTextButton.h"
#include "ui/ScreenRect.h"
#include "ui/TextWindowButton.h"
#include "ui/WindowManager.h"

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

using vx::test::screen;

std::shared_ptr<Control> item(const std::string& name, Vector2i size)
{
    auto c = std::make_shared<Control>();
    c->name = name;
    c->size = size;
    return c;
}

TEST(MenuTest, ItemsLineUpWithTheGapAfterEachAndTheMenuSizesToThem)
{
    struct Case {
        const char* title;
        bool horizontal;
        int32_t spacing;
        std::vector<Vector2i> sizes;
        Vector2i menuSize;
        std::vector<Vector2i> positions;
    };
    // Along its direction a menu takes size plus spacing for each item, the last included, and a
    // column adds 2 more: 3 * (20 + 5) + 2 = 77, while the row gives 50 + 70 + 60 = 180. Across it
    // the largest item decides. The 2 remains with no items, hence {0, 2} for the empty column but
    // {0, 0} for the empty row.
    const std::vector<Case> cases{
        {"column", false, 5, {{30, 20}, {50, 20}, {40, 20}}, {50, 77}, {{0, 0}, {0, 25}, {0, 50}}},
        {"row", true, 10, {{40, 15}, {60, 25}, {50, 20}}, {180, 25}, {{0, 0}, {50, 0}, {120, 0}}},
        {"empty row", true, 10, {}, {0, 0}, {}},
        {"empty column", false, 10, {}, {0, 2}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        auto menu = std::make_shared<Menu>();
        menu->horizontal = c.horizontal;
        menu->spacing = c.spacing;
        for (size_t i = 0; i < c.sizes.size(); ++i)
            menu->items.push_back(item("i" + std::to_string(i), c.sizes[i]));
        // Restoring is the step that lays the items out and makes them children, so the items have
        // to be in place before it.
        menu->onRestored();
        EXPECT_EQ(menu->size, c.menuSize);
        // Fatal on a mismatch, so the loop below does not index by a count the menu does not have.
        ASSERT_EQ(menu->getChildren().size(), c.positions.size());
        for (size_t i = 0; i < c.positions.size(); ++i) {
            EXPECT_EQ(menu->items[i]->position, c.positions[i]) << i;
            EXPECT_EQ(menu->items[i]->getParent(), menu.get());
        }
    }
}

TEST(MenuTest, FindItemGivesTheFirstOfEqualNamesAndItemsReportThroughTheMenu)
{
    auto menu = std::make_shared<Menu>();
    auto first = item("attack", {10, 10});
    auto second = item("attack", {10, 10});
    menu->items = {item("move", {10, 10}), first, second};
    menu->onRestored();
    std::shared_ptr<Control> found;
    ASSERT_TRUE(menu->findItem("attack", found));
    EXPECT_EQ(found, first);
    // Starts out non-null so that a failed lookup which cleared or replaced its output would show.
    std::shared_ptr<Control> kept = second;
    EXPECT_FALSE(menu->findItem("Attack", kept)) << "names compare exactly";
    EXPECT_EQ(kept, second) << "left alone";

    auto owner = std::make_shared<LoggingWindow>();
    owner->name = "owner";
    owner->log = std::make_shared<std::vector<std::string>>();
    owner->addChild(false, menu);
    // The command is given to the item, whose parent is the menu; the owner logging it once shows
    // that the menu passes it on unchanged.
    first->onCommand(0, "attack");
    EXPECT_THAT(*owner->log, ElementsAre("owner: command 0 attack"));
}

TEST(MenuTest, ADefinitionReadsItsItemsAndWritesNoEmptyList)
{
    auto menu = objectFromText<Menu>(R"(object Menu
{
	horizontal = true;
	spacing = 4;
	items = array { object Control { name = "a"; size = vec2i(20, 10); } object Control { name = "b"; size = vec2i(30, 12); } }
	name = "orders";
}
)");
    ASSERT_TRUE(menu);
    // Width is (20 + 4) + (30 + 4) = 58 and height the larger of 10 and 12; the second item
    // therefore starts at 20 + 4 = 24.
    EXPECT_EQ(menu->size, (Vector2i{58, 12}));
    ASSERT_EQ(menu->items.size(), 2u);
    EXPECT_EQ(menu->items[1]->position, (Vector2i{24, 0}));
    EXPECT_EQ(documentOf(*std::make_shared<Menu>()).find("items"), std::string::npos);
}

// Fonts that differ by colour, so that each draw shows which one it used.
class MenuTextButtonTest : public ::testing::Test {
protected:
    // Order matters here: the device starts first, cached fonts and textures are dropped, and the
    // bundled data is copied before anything draws. The button gets its text and fonts before
    // onRestored, and the closing update leaves a first draw recorded for the tests to compare
    // with.
    void SetUp() override
    {
        ASSERT_TRUE(graphics.start());
        TextureLibrary::instance()->releaseAll();
        FontManager::instance()->releaseAll();
        data.copyBundled("effects");
        data.copyBundled("fonts");
        WindowManager::instance()->createDeviceObjects();
        ScreenRect::instance()->setRect(screen);
        button->name = "m";
        button->text = "Retreat";
        button->size = {100, 20};
        button->enabledFont = font(0xFF0000);
        button->highlightedFont = font(0x00FF00);
        button->selectedFont = font(0x0000FF);
        button->disabledFont = font(0x808080);
        button->log = log;
        parent->name = "parent";
        parent->log = log;
        button->onRestored();
        parent->addChild(false, button);
        parent->update(0.016f, screen);
    }
    // Runs before the fixture's members are destroyed, so the libraries let go of their fonts and
    // textures while the test device still exists.
    void TearDown() override
    {
        FontManager::instance()->releaseAll();
        TextureLibrary::instance()->releaseAll();
    }
    std::shared_ptr<Font> font(uint32_t rgb)
    {
        auto f = std::make_shared<Font>();
        f->name = "DejaVu Sans";
        f->fontSize = 14;
        // Splits a 0xRRGGBB value into its channels: 0x00FF00 becomes {0, 255, 0}.
        f->color = {static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF)};
        return f;
    }
    // The colour of the latest draw of the text, 0 when none.
    uint32_t lastColor()
    {
        const auto& texts = graphics.device().state().texts;
        // The mask drops the top byte, so a recorded 0xFF808080 compares equal to the font's
        // 0x808080.
        return texts.empty() ? 0u : texts.back().color & 0xFFFFFFu;
    }
    size_t draws() { return graphics.device().state().texts.size(); }
    // Press and release must report true in every state the tests try, even when the button is
    // disabled or the mouse is not over it; whether something activated is read from commands
    // instead. An unknown action fails the test but only leaves this function.
    void act(const std::string& action)
    {
        bool capture = true;
        bool focus = true;
        if (action == "enter")
            button->executeEvent("mouseOver");
        else if (action == "leave")
            button->executeEvent("mouseOff");
        else if (action == "press")
            EXPECT_TRUE(button->onMouseDown(capture, focus));
        else if (action == "release")
            EXPECT_TRUE(button->onMouseUp());
        else
            FAIL() << action;
    }
    // Takes the whole log and keeps only activations and the parent's command 0 lines, in the
    // order they were written. Everything else is discarded for good, so a call whose result is
    // ignored serves to clear the log.
    std::vector<std::string> commands()
    {
        std::vector<std::string> kept;
        for (const auto& line : std::exchange(*log, {}))
            if (line.starts_with("parent: command 0") || line.ends_with("event activate"))
                kept.push_back(line);
        return kept;
    }

    // Declared first and so destroyed last, after the button and the parent.
    GraphicsTestDevice graphics;
    DataFolder data;
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<LoggingWindow> parent = std::make_shared<LoggingWindow>();
    std::shared_ptr<ActivateNoting<MenuTextButton>> button = std::make_shared<ActivateNoting<MenuTextButton>>();
};

TEST_F(MenuTextButtonTest, EachStateDrawsTheTextAgainWithItsFontAndThePressActivates)
{
    ASSERT_GT(draws(), 0u);
    EXPECT_EQ(lastColor(), 0xFF0000u);
    EXPECT_EQ(button->getFont(), button->enabledFont);
    commands();
    struct Step {
        const char* action;
        ButtonState state;
        uint32_t color;
        std::vector<std::string> reported;
    };
    // The rows build on each other: the press counts because the mouse has entered, and the
    // release goes back to highlighted, not enabled, because it has not left yet. Activation comes
    // with the press, the event before the parent's command, and the release reports nothing.
    const std::vector<Step> steps{
        {"enter", ButtonState::highlighted, 0x00FF00, {}},
        {"press", ButtonState::selected, 0x0000FF, {"m: event activate", "parent: command 0 m"}},
        {"release", ButtonState::highlighted, 0x00FF00, {}},
        {"leave", ButtonState::enabled, 0xFF0000, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.action);
        // Counting draws as well as comparing colours proves a new draw without any update of the
        // window in between.
        const size_t before = draws();
        act(step.action);
        EXPECT_EQ(button->getState(), step.state);
        EXPECT_GT(draws(), before) << "drawn again at once";
        EXPECT_EQ(lastColor(), step.color);
        EXPECT_EQ(commands(), step.reported);
    }
    act("press");
    EXPECT_THAT(commands(), IsEmpty()) << "not over it";
}

TEST_F(MenuTextButtonTest, HoveringAcrossEnablingFollowsWhereTheMouseEntered)
{
    // Entered while enabled, disabled and enabled again with the mouse still over it.
    act("enter");
    button->setEnabled(false);
    EXPECT_EQ(lastColor(), 0x808080u);
    act("press");
    EXPECT_THAT(commands(), IsEmpty());
    button->setEnabled(true);
    // Hovering outlasts the disabling, so the next press activates although the normal font is
    // shown and no new enter came.
    EXPECT_TRUE(button->isHovering());
    EXPECT_EQ(lastColor(), 0xFF0000u) << "the normal font until the mouse comes back";
    act("press");
    EXPECT_THAT(commands(), ElementsAre("m: event activate", "parent: command 0 m"));
    act("release");
    act("leave");

    // Entered while disabled: enabled again, presses do nothing until it leaves and enters.
    button->setEnabled(false);
    // An enter that arrives while disabled is not remembered, which is why hovering is false after
    // enabling.
    act("enter");
    button->setEnabled(true);
    EXPECT_FALSE(button->isHovering());
    act("press");
    EXPECT_THAT(commands(), IsEmpty());
    act("leave");
    act("enter");
    act("press");
    EXPECT_THAT(commands(), ElementsAre("m: event activate", "parent: command 0 m"));
}

TEST_F(MenuTextButtonTest, DisabledFromCodeBlocksTheMouseAndTheEnabledFlagOnlyTheActivation)
{
    // The state and the enabled flag are separate: setting the state to disabled leaves the flag
    // true, yet no mouse action can move the button out of that state.
    button->setState(ButtonState::disabled);
    EXPECT_TRUE(button->enabled);
    for (const char* action : {"enter", "press", "release", "leave"}) {
        act(action);
        EXPECT_EQ(button->getState(), ButtonState::disabled) << action;
    }
    EXPECT_THAT(commands(), IsEmpty());

    button->setState(ButtonState::enabled);
    // The reverse case: with only the flag cleared, the state still goes through highlighted to
    // selected, and just the activation is held back.
    button->enabled = false;
    act("enter");
    act("press");
    EXPECT_EQ(button->getState(), ButtonState::selected) << "the look follows the mouse";
    EXPECT_THAT(commands(), IsEmpty()) << "but nothing activates";
}

TEST_F(MenuTextButtonTest, AMenuFitsTextItemsToTheirContent)
{
    auto tab = objectFromText<TextWindowButton>(R"(object TextWindowButton
{
	text = "Go";
	margin = 6;
	name = "go";
	size = vec2i(10, 24);
	children = array { object Window { name = "enabled"; } object TextControlDr { name = "text"; font = object Font { name = "DejaVu Sans"; fontSize = 14; } } }
}
)");
    ASSERT_TRUE(tab);
    auto menu = std::make_shared<Menu>();
    menu->horizontal = true;
    menu->items = {button, tab};
    menu->onRestored();
    // Measured with the button's own font, so the expectation follows the bundled font instead of
    // fixed numbers.
    const Vector2i measured = button->enabledFont->measureText("Retreat");
    EXPECT_EQ(button->size, measured);
    // The defined width of 10 gives way to the fitted 56, while the height of 24 is kept.
    EXPECT_EQ(tab->size, (Vector2i{56, 24}));
    EXPECT_EQ(tab->position, (Vector2i{measured.x, 0}));
    // No spacing is set and none is added: the second item starts exactly at the first one's
    // width, and the menu is as wide as both together.
    EXPECT_EQ(menu->size, (Vector2i{measured.x + 56, std::max(24, measured.y)}));
}

} // namespace
