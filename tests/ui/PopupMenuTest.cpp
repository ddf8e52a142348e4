/*
 * Checks a popup menu from its list of items to the input event that a choice produces. Each item
 * becomes a button named after its id; pressing it sends a command to the menu, which reads the
 * number back from the name, raises its selection signal, posts an event to the virtual device and
 * marks itself for closing. The fixture replaces the global device and works on its own copy of
 * the definitions, so tests can inspect the queue and overwrite files. The menu sits under a
 * logging screen window, which shows the commands the menu passes on.
 */
#include "UiTestTypes.h"
#include "Screens.h"

#include "brask/io/PersistableFactory.h"
#include "brask/io/VirtualDevice.h"
#include "ui/PopupMenu.h"
#include "support/DataFolder.h"
#include "support/Persistence.h"
#include "support/RecordingInputHandler.h"
#include "support/PlatformGuard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;
using testing::ElementsAre;

namespace {

using vx::test::smallScreen;

const char* const menuText = R"(object PopupMenu
{
	name = "popup";
	itemHeight = 20;
	itemWidth = 100;
	horizontalMargin = 4;
	verticalMargin = 4;
	font = object Font { name = "DejaVu Sans"; fontSize = 12; }
})";

// The shipped definitions in a data folder of the test's own, and a virtual device of its own.
class PopupMenuTest : public ::testing::Test {
protected:
    PopupMenuTest()
    {
        data.copyBundled("definitions");
        // The device is a global shared by the whole process. The old one is kept here and put
        // back in the destructor, so later tests do not post into this fixture's queue.
        savedDevice = virtualDevice;
        virtualDevice = device;
        screenWindow->name = "screen";
        screenWindow->size = {640, 480};
        screenWindow->log = log;
    }
    ~PopupMenuTest() override { virtualDevice = savedDevice; }

    std::shared_ptr<PopupMenu> menu(const std::vector<PopupMenuItem>& items)
    {
        auto made = objectFromText<PopupMenu>(menuText);
        EXPECT_TRUE(made);
        // ASSERT macros cannot be used in a function that returns a value, so a failed restore is
        // reported by EXPECT and the test goes on with a bare menu instead of a null pointer.
        if (!made)
            return std::make_shared<PopupMenu>();
        // The hex and the context come back later as event arguments: (6, -3) for the hex item and
        // 4242 for the unit items.
        made->hex = HexCoord(6, -3);
        made->setItems(items);
        made->context = 4242;
        // Notes the chosen id and whether the device queue is still empty at that moment, which is
        // how the tests prove that the signal comes before the event. The queue must therefore be
        // empty before each choice.
        made->selection.connect([this](int id) {
            order.push_back("selection " + std::to_string(id) + (device->empty() ? " before event" : " after event"));
        });
        screenWindow->addChild(false, made);
        return made;
    }
    // What the device delivers at the next poll.
    std::vector<InputEvent> delivered()
    {
        // Polling also takes the events out of the device, so the next case in a loop starts with
        // an empty queue.
        RecordingStack recording;
        device->poll(recording.stack);
        return recording.recorder->events;
    }
    void define(const std::string& file, const std::string& text) const
    {
        // Replaces the file in the test's own copy of the definitions. The temporary stream closes
        // at the end of the statement, so the text is on disk before a menu is built from it.
        std::ofstream(data.file("definitions/ui/" + file), std::ios::binary) << text;
    }
    std::vector<std::string> buttonNames(const PopupMenu& popup) const
    {
        std::vector<std::string> names;
        for (const auto& button : popup.getButtons())
            names.push_back(button->name);
        return names;
    }

    PlatformGuard guard;
    DataFolder data;
    std::shared_ptr<VirtualDevice> device = std::make_shared<VirtualDevice>();
    std::shared_ptr<VirtualDevice> savedDevice;
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<LoggingWindow> screenWindow = std::make_shared<LoggingWindow>();
    std::vector<std::string> order;
};

TEST_F(PopupMenuTest, SizesItselfAndPlacesOneButtonPerItem)
{
    auto popup = menu({{0, "Hex"}, {57, "Scout"}, {1234, "Tank"}});
    // Width is 100 plus a margin of 4 on both sides, 108; height is 3 * 20 plus 2 * 4, 68. Buttons
    // start at (4, 4) and step down by the item height of 20, with no gap between them.
    EXPECT_EQ(popup->size, (Vector2i{108, 68}));
    ASSERT_THAT(buttonNames(*popup), ElementsAre("0", "57", "1234"));
    const Vector2i places[] = {{4, 4}, {4, 24}, {4, 44}};
    const char* texts[] = {"Hex", "Scout", "Tank"};
    for (size_t i = 0; i < 3; ++i) {
        const auto& button = popup->getButtons()[i];
        EXPECT_EQ(button->position, places[i]);
        EXPECT_EQ(button->size, (Vector2i{100, 20}));
        EXPECT_EQ(button->getParent(), popup.get());
        // Exactly one caption, with the item's text and the menu's font; the button's own text
        // stays as its definition gave it.
        size_t captions = 0;
        for (const auto& child : button->getChildren())
            captions += std::dynamic_pointer_cast<TextControlDr>(child) ? 1u : 0u;
        EXPECT_EQ(captions, 1u);
        ASSERT_TRUE(button->textChild);
        EXPECT_EQ(button->textChild->text, texts[i]);
        EXPECT_EQ(button->textChild->font, popup->font);
        EXPECT_EQ(button->text, "");
    }

    auto empty = menu({});
    // With no items only the two vertical margins remain of the height, 2 * 4 = 8, while the width
    // is unchanged.
    EXPECT_EQ(empty->size, (Vector2i{108, 8}));
    EXPECT_TRUE(empty->getButtons().empty());
    EXPECT_TRUE(empty->getChildren().empty());
}

TEST_F(PopupMenuTest, ItemZeroChoosesTheHexAndOthersTheUnit)
{
    struct Case {
        int id;
        InputEvent event;
    };
    // Id 0 reports the menu's hex and leaves the id out; any other id is sent along with the
    // menu's context.
    for (const Case& c : {Case{0, {InputEvent::hexChosen, 6, -3, 0}}, Case{57, {InputEvent::unitChosen, 57, 4242, 0}}}) {
        order.clear();
        log->clear();
        auto popup = menu({{0, "Hex"}, {57, "Scout"}});
        std::shared_ptr<Window> button;
        ASSERT_TRUE(popup->findDescendant(std::to_string(c.id), button));
        pressAsManager(*button);
        // The signal first, then the event, then the close.
        EXPECT_THAT(order, ElementsAre("selection " + std::to_string(c.id) + " before event")) << c.id;
        EXPECT_TRUE(popup->removeOnClose);
        EXPECT_THAT(delivered(), ElementsAre(c.event)) << c.id;
        // The click does not reach the screen.
        for (const auto& line : *log)
            EXPECT_FALSE(line.starts_with("screen: command 0")) << line;
        // The press only sets removeOnClose; the removal itself happens during the screen's
        // updates, so a few of them are run before it is checked.
        for (int i = 0; i < 3; ++i)
            screenWindow->update(0.01f, smallScreen);
        EXPECT_TRUE(popup->removed);
    }
}

TEST_F(PopupMenuTest, ChildNamesReadAsLeadingNumbers)
{
    struct Case {
        const char* name;
        bool chosen;
        int id;
    };
    // Leading blanks are skipped and reading stops at the first character that is not a digit, so
    // "12abc" gives 12. A name with no digits counts as no number, and so does 99999999999999,
    // which does not fit an int.
    for (const Case& c : {Case{"12abc", true, 12}, Case{" 7", true, 7}, Case{"close", false, 0}, Case{"", false, 0},
             Case{"-", false, 0}, Case{"99999999999999", false, 0}}) {
        order.clear();
        log->clear();
        auto popup = menu({});
        popup->onCommand(0, c.name);
        if (c.chosen) {
            EXPECT_THAT(order, ElementsAre("selection " + std::to_string(c.id) + " before event")) << c.name;
            EXPECT_THAT(delivered(), ElementsAre(InputEvent{InputEvent::unitChosen, c.id, 4242, 0}));
            EXPECT_TRUE(log->empty()) << c.name;
        } else {
            EXPECT_TRUE(order.empty()) << c.name;
            EXPECT_TRUE(device->empty());
            // A name that is not a number is passed up unchanged, and the menu neither signals,
            // posts nor closes.
            EXPECT_THAT(*log, ElementsAre(std::string("screen: command 0 ") + c.name));
            EXPECT_FALSE(popup->removeOnClose);
        }
    }
    // Other commands go up even when the name is a number.
    log->clear();
    auto popup = menu({});
    popup->onCommand(10, "3");
    EXPECT_THAT(*log, ElementsAre("screen: command 10 3"));
    EXPECT_TRUE(order.empty());
}

TEST_F(PopupMenuTest, ItemWhoseButtonFailsIsLeftOutButCounted)
{
    // The missing value after "size =" makes the definition unreadable. No button is made, yet the
    // height still counts both items: 2 * 20 + 2 * 4 = 48.
    define("popupBtn.bp2", "A0\nobject TextButton { size = ; }\n");
    auto popup = menu({{0, "Hex"}, {57, "Scout"}});
    EXPECT_TRUE(popup->getButtons().empty());
    EXPECT_EQ(popup->size, (Vector2i{108, 48}));

    // This text is valid but describes a Window, not a TextButton, so the item gets no button
    // either; its row still counts in 20 + 8 = 28.
    define("popupBtn.bp2", "A0\nobject Window { name = \"plain\"; }\n");
    auto wrongClass = menu({{5, "Five"}});
    EXPECT_TRUE(wrongClass->getButtons().empty());
    EXPECT_EQ(wrongClass->size, (Vector2i{108, 28}));
}

TEST_F(PopupMenuTest, ShippedDefinitions)
{
    std::shared_ptr<PopupMenu> popup;
    ASSERT_TRUE(PersistableFactory::instance()->restore("ui/popup", popup));
    ASSERT_TRUE(popup);
    // The bundled sizes are only required to be positive, and the height below is computed from
    // them, so other values in the definition do not break the test.
    EXPECT_GT(popup->itemHeight, 0);
    EXPECT_GT(popup->itemWidth, 0);
    EXPECT_TRUE(popup->font);
    std::shared_ptr<TextButton> button;
    ASSERT_TRUE(PersistableFactory::instance()->restore("ui/popupBtn", button));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->text, "");
    popup->setItems({{0, "Hex"}, {9, "Unit"}});
    ASSERT_EQ(popup->getButtons().size(), 2u);
    EXPECT_EQ(popup->getButtons()[1]->textChild->text, "Unit");
    EXPECT_EQ(popup->size.y, 2 * popup->itemHeight + 2 * popup->verticalMargin);
}

} // namespace
