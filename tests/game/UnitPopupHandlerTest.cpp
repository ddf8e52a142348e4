/*
 * Sends mouse and key events through the real dispatch path and checks who ends up with them: a
 * fixed system handler, the window manager's handler, the unit popup or the recording map handler
 * at the bottom of the stack. A choice in the popup does not reach the map directly. It waits in
 * the virtual device until a poll feeds it back into the stack as an event of its own. The tests
 * share the global window manager and virtual device, so setup and teardown must leave both as
 * they found them.
 */
#include "brask/InputHandlerStack.h"
#include "brask/io/VirtualDevice.h"
#include "game/GameObject.h"
#include "game/SystemInputHandler.h"
#include "game/UnitPopupHandler.h"
#include "game/World.h"
#include "support/DataFolder.h"
#include "support/PlatformGuard.h"
#include "support/RecordingInputHandler.h"
#include "ui/PopupMenu.h"
#include "ui/WindowManager.h"
#include "ui/WindowManagerInputHandler.h"
#include "world/HexState.h"
#include "world/Unit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vx::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The game's input path: the fixed system and window-manager handlers before a stack whose
// bottom handler stands for the map's handlers, the shipped popup definitions, a world with unit
// models and a virtual device of the test's own.
class UnitPopupHandlerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.copyBundled("definitions");
        // The virtual device is a global. The one in place is kept here and put back in TearDown,
        // so that choices made in these tests land in this fixture's own device.
        savedDevice = virtualDevice;
        virtualDevice = device;
        windows.setScreenRect(screen);
        stack.setActive(true);
        stack.fixedHandlers.push_back(std::make_shared<WindowManagerInputHandler>());
        // Added last: asked first.
        stack.fixedHandlers.push_back(std::make_shared<SystemInputHandler>([this] { ++toggles; }));
        stack.pushHandler(map);
        // Each push is followed by processPending, here and in push(), so that the handler is in
        // place before events are sent or the stack is inspected.
        stack.processPending();
        for (const auto& [id, name] : {std::pair{7, "Scout"}, std::pair{8, "Transport"}}) {
            auto unit = std::make_shared<Unit>();
            unit->id = id;
            unit->fullName = name;
            state.units.push_back(unit);
        }
        // Only unit 7 gets a model. Unit 8 is known to the state but has none, which the tests
        // about the first unit's model depend on.
        auto model = std::make_shared<GameObject>();
        model->unitId = 7;
        world.addGameObject(model);
    }
    void TearDown() override
    {
        // A copy of the child list, not a reference, so the walk does not depend on what happens
        // to the root's own list. The window manager outlives the test, and a popup left open
        // would still be there for the next one.
        const auto children = windows.root()->getChildren();
        for (const auto& window : children)
            window->markRemoved();
        windows.update(0.0f);
        windows.update(0.0f);
        virtualDevice = savedDevice;
    }

    // Only builds the handler; the popup is checked after push(). The 42 must come back as the
    // popup's context and as the third field of the unitChosen event.
    std::shared_ptr<UnitPopupHandler> open(std::vector<int32_t> ids)
    {
        auto handler = std::make_shared<UnitPopupHandler>(std::move(ids), 42, state, world, windows);
        return handler;
    }
    void push(const std::shared_ptr<InputHandler>& handler)
    {
        stack.pushHandler(handler);
        stack.processPending();
    }
    // Pending stack changes are processed straight after the dispatch, so a handler that ended
    // itself on the event is gone by the next assertion.
    void send(InputEvent event)
    {
        stack.dispatch(event);
        stack.processPending();
    }
    // Takes the recorded events and leaves the recorder empty, so each call reports just what
    // arrived since the previous one. Calling it without using the result discards events a later
    // check should not see.
    std::vector<int32_t> mapSaw()
    {
        std::vector<int32_t> types;
        for (const InputEvent& e : std::exchange(map->events, {}))
            types.push_back(e.type);
        return types;
    }
    // Gives "name:text" for each button in popup order. A button with no text child gives "name:"
    // rather than failing.
    std::vector<std::string> texts(const PopupMenu& popup)
    {
        std::vector<std::string> out;
        for (const auto& button : popup.getButtons())
            out.push_back(button->name + ":" + (button->textChild ? button->textChild->text : ""));
        return out;
    }
    // A click on the popup's button of that item, as the devices deliver it.
    void clickItem(const PopupMenu& popup, const std::string& item)
    {
        for (const auto& button : popup.getButtons()) {
            if (button->name != item)
                continue;
            const platform::Rect& r = button->absoluteRect;
            // Aims at the middle of the button: edges at 100 and 140 give x = 120, plus the
            // screen's left edge. The press and release below carry only zeros, so the cursor must
            // be placed before they are sent.
            guard.cursor().setPosition({screen.left + (r.left + r.right) / 2, screen.top + (r.top + r.bottom) / 2});
            send({InputEvent::mouseMove, 1, 1, 0});
            send({InputEvent::leftDown, 0, 0, 0});
            send({InputEvent::leftUp, 0, 0, 0});
            return;
        }
        ADD_FAILURE() << "no item " << item;
    }

    PlatformGuard guard;
    DataFolder data;
    std::shared_ptr<VirtualDevice> device = std::make_shared<VirtualDevice>();
    std::shared_ptr<VirtualDevice> savedDevice;
    const platform::Rect screen{0, 0, 640, 480};
    WindowManager& windows = *WindowManager::instance();
    InputHandlerStack stack;
    std::shared_ptr<RecordingInputHandler> map =
        std::make_shared<RecordingInputHandler>("Map", std::make_shared<HandlerLog>());
    HexState state;
    World world;
    int toggles = 0;
};

TEST_F(UnitPopupHandlerTest, AChoiceComesBackAtTheNextPoll)
{
    auto handler = open({7, 9, 8});
    handler->setHex({3, 4});
    push(handler);
    ASSERT_EQ(stack.handlers().back(), handler) << guard.debugOutput().text();
    ASSERT_TRUE(handler->popup);
    // Units by full name in the pick's order, unknown ids skipped, "Hex" last.
    EXPECT_THAT(texts(*handler->popup), ElementsAre("7:Scout", "8:Transport", "0:Hex"));
    EXPECT_EQ(handler->popup->context, 42);
    EXPECT_EQ(handler->popup->getParent(), windows.root().get());
    EXPECT_EQ(handler->popup->getControllers().size(), 1u) << "it follows the first unit's model";
    windows.update(0.0f);

    // The click is the window manager's: the map never sees it.
    clickItem(*handler->popup, "8");
    EXPECT_THAT(mapSaw(), ElementsAre(InputEvent::mouseMove)) << "the button press and release stop at the windows";
    EXPECT_TRUE(handler->popup->removeOnClose) << "the popup closed itself";
    // Nothing but the mouse move had reached the map by now. The poll delivers the choice,
    // carrying the unit's id 8 and the context 42.
    device->poll(stack);
    stack.processPending();
    ASSERT_EQ(map->events.size(), 1u);
    EXPECT_EQ(map->events[0], (InputEvent{InputEvent::unitChosen, 8, 42, 0}));
    mapSaw();

    // F12 is the system handler's, whatever is on the stack.
    send({InputEvent::keyDown, SystemInputHandler::f12, 0, 0});
    EXPECT_EQ(toggles, 1);
    EXPECT_THAT(mapSaw(), IsEmpty());
    // An ordinary key for contrast: it leaves the toggle count at 1 and passes through to the map,
    // which F12 did not.
    send({InputEvent::keyDown, 0x57, 0, 0});
    EXPECT_EQ(toggles, 1);
    EXPECT_THAT(mapSaw(), ElementsAre(InputEvent::keyDown));

    // Escape ends the popup handler and goes on to the map.
    send({InputEvent::keyDown, UnitPopupHandler::escape, 0, 0});
    EXPECT_NE(guard.debugOutput().text().find("exiting popup on ESC"), std::string::npos);
    EXPECT_THAT(mapSaw(), ElementsAre(InputEvent::keyDown));
    EXPECT_EQ(stack.handlers().back(), map);
}

TEST_F(UnitPopupHandlerTest, TheHexItemSendsTheHex)
{
    auto handler = open({8, 7});
    handler->setHex({3, -4});
    // The popup needs a model for the first id in the list, which is 8 here, so the fixture's
    // model of unit 7 is replaced by one for 8.
    world.gameObjects.clear();
    auto model = std::make_shared<GameObject>();
    model->unitId = 8;
    world.addGameObject(model);
    push(handler);
    ASSERT_TRUE(handler->popup);
    windows.update(0.0f);
    clickItem(*handler->popup, "0");
    // Drops the mouse move of the click, so that the list checked below holds the polled event
    // alone.
    mapSaw();
    device->poll(stack);
    EXPECT_THAT(map->events, ElementsAre(InputEvent{InputEvent::hexChosen, 3, -4, 0}));
}

TEST_F(UnitPopupHandlerTest, AMousePressOnTheMapClosesThePopupAndGoesOn)
{
    struct Case {
        int32_t type;
        const char* trace;
    };
    for (const Case c : {Case{InputEvent::rightDown, "exiting move on right-click"},
                         Case{InputEvent::leftDown, "exiting move on left-click"}}) {
        // Both presses run on the same fixture. The second round can start afresh because the
        // first ends with the map last on the stack and its events taken.
        auto handler = open({7, 8});
        push(handler);
        ASSERT_TRUE(handler->popup);
        windows.update(0.0f);
        // Far from the popup, over the map.
        guard.cursor().setPosition({screen.left + 5, screen.top + 5});
        send({InputEvent::mouseMove, 1, 1, 0});
        send({c.type, 5, 5, 0});
        EXPECT_NE(guard.debugOutput().text().find(c.trace), std::string::npos) << c.trace;
        EXPECT_THAT(mapSaw(), ElementsAre(InputEvent::mouseMove, c.type));
        EXPECT_EQ(stack.handlers().back(), map);
        EXPECT_TRUE(handler->popup->removeOnClose) << "closed without a choice";
        // An empty device means that no choice is waiting for the next poll.
        EXPECT_TRUE(device->empty());
    }
}

TEST_F(UnitPopupHandlerTest, NoModelForTheFirstUnitDropsTheHandler)
{
    const size_t windowsBefore = windows.root()->getChildren().size();
    // Unit 7 further down the list has a model, but that does not help: the first id decides. The
    // window count shows that no popup stays behind under the root.
    push(open({8, 7}));
    EXPECT_EQ(stack.handlers().back(), map);
    EXPECT_EQ(windows.root()->getChildren().size(), windowsBefore);
    // An expired model counts as none.
    world.gameObjects.front()->setExpired(true);
    // The same ids open a popup in the test above, so the expired model is what makes the
    // difference.
    push(open({7, 8}));
    EXPECT_EQ(stack.handlers().back(), map);
}

} // namespace
} // namespace vx::test
