/*
 * Drives a mouse device, the device factory and a virtual device against a headless platform, and
 * compares the events that reach a recording handler stack. The common pattern is to change the
 * simulated mouse or cursor, call poll with the stack, then take the recorded events, which also
 * empties the record for the next step. A mouse's first poll reports where the cursor is, so tests
 * of later behaviour poll once and throw that event away.
 */
#include "brask/io/MouseDevice.h"

#include "brask/InputHandlerStack.h"
#include "brask/io/InputDeviceFactory.h"
#include "brask/io/VirtualDevice.h"
#include "support/PlatformGuard.h"
#include "support/RecordingInputHandler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace vx;
using platform::InputResult;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

class MouseAndVirtualDeviceTest : public ::testing::Test {
protected:
    MouseAndVirtualDeviceTest()
    {
        // Button events carry the cursor position, so this start value is the source of the 100,
        // 200 in the expected button events.
        guard.cursor().setPosition({100, 200});
    }

    std::vector<InputEvent> takeEvents() { return recording.takeEvents(); }

    test::PlatformGuard guard;
    platform::HeadlessMouse& mouse = guard.mouse();
    test::RecordingStack recording;
    InputHandlerStack& stack = recording.stack;
    std::shared_ptr<test::RecordingInputHandler>& recorder = recording.recorder;
};

TEST_F(MouseAndVirtualDeviceTest, FirstPollSendsTheCursorPositionAndNoMovement)
{
    MouseDevice device(guard.inputSystem().createMouse());
    mouse.move(5, -3);
    // The cursor ends at 100 + 5 and 200 - 3, yet the movement made before the first poll shows up
    // as one position event and not as a mouseMove.
    guard.cursor().setPosition({105, 197});
    device.poll(stack);
    EXPECT_THAT(takeEvents(), ElementsAre(InputEvent{InputEvent::cursorPosition, 105, 197, 0}));

    device.poll(stack);
    EXPECT_THAT(takeEvents(), IsEmpty());
}

TEST_F(MouseAndVirtualDeviceTest, MovementOnlyWhileTheCursorMoves)
{
    MouseDevice device(guard.inputSystem().createMouse());
    device.poll(stack);
    takeEvents();

    mouse.move(4, 2);
    guard.cursor().setPosition({104, 202});
    device.poll(stack);
    EXPECT_THAT(takeEvents(), ElementsAre(InputEvent{InputEvent::mouseMove, 4, 2, 0}));

    // Pushing against the screen edge: the mouse moves, the cursor does not.
    mouse.move(7, 0);
    device.poll(stack);
    EXPECT_THAT(takeEvents(), IsEmpty());
}

TEST_F(MouseAndVirtualDeviceTest, ButtonChangesAtTheCursorAndTheWheel)
{
    MouseDevice device(guard.inputSystem().createMouse());
    device.poll(stack);
    takeEvents();

    mouse.setButton(0, true);
    mouse.setButton(1, true);
    mouse.turnWheel(-240);
    device.poll(stack);
    // Within one poll the buttons come before the wheel, left before right; the wheel event puts
    // its signed travel in the first value, where buttons have the cursor's x.
    EXPECT_THAT(takeEvents(), ElementsAre(InputEvent{InputEvent::leftDown, 100, 200, 0},
                                          InputEvent{InputEvent::rightDown, 100, 200, 0},
                                          InputEvent{InputEvent::wheel, -240, 0, 0}));

    // Held buttons, the middle button and an idle wheel say nothing.
    mouse.setButton(2, true);
    device.poll(stack);
    EXPECT_THAT(takeEvents(), IsEmpty());

    mouse.setButton(0, false);
    mouse.setButton(1, false);
    device.poll(stack);
    EXPECT_THAT(takeEvents(), ElementsAre(InputEvent{InputEvent::leftUp, 100, 200, 0},
                                          InputEvent{InputEvent::rightUp, 100, 200, 0}));
}

TEST_F(MouseAndVirtualDeviceTest, LostMouseIsReacquiredAndAFailureReportedOnceUntilItReadsAgain)
{
    MouseDevice device(guard.inputSystem().createMouse());
    device.poll(stack);
    takeEvents();

    // Two attempts to acquire will fail, one in each of the next two polls. The button pressed
    // meanwhile stays down, so it can still be reported once the mouse reads again.
    mouse.loseInput(InputResult::NotAcquired, 2);
    mouse.setButton(0, true);
    device.poll(stack);
    device.poll(stack);
    EXPECT_THAT(takeEvents(), IsEmpty());
    EXPECT_TRUE(guard.messageBox().shown().empty());
    const std::string text = guard.debugOutput().text();
    // First and last occurrence being the same place rules out a second message; since two misses
    // would also be equal, the next check makes sure there is one at all.
    EXPECT_EQ(text.find("error reading mouse device"), text.rfind("error reading mouse device"));
    EXPECT_NE(text.find("error reading mouse device"), std::string::npos);

    device.poll(stack); // the third acquire succeeds
    device.poll(stack);
    EXPECT_THAT(takeEvents(), ElementsAre(InputEvent{InputEvent::leftDown, 100, 200, 0}));
}

TEST_F(MouseAndVirtualDeviceTest, FactoryMakesMouseAndKeyboardAndRefusesOtherTypes)
{
    auto* factory = InputDeviceFactory::instance();
    EXPECT_TRUE(factory->init());
    EXPECT_NE(dynamic_cast<MouseDevice*>(factory->createDevice(InputDeviceFactory::mouse).get()), nullptr);
    EXPECT_NE(factory->createDevice(InputDeviceFactory::keyboard), nullptr);
    EXPECT_EQ(factory->createDevice(InputDeviceFactory::joystick), nullptr);
    EXPECT_TRUE(guard.messageBox().shown().empty());

    EXPECT_EQ(factory->createDevice(7), nullptr);
    ASSERT_EQ(guard.messageBox().shown().size(), 1u);
    EXPECT_THAT(guard.messageBox().shown()[0].text, HasSubstr("create request for unkown device type"));
}

TEST_F(MouseAndVirtualDeviceTest, MouseThatCouldNotBeMadeIsNeverRead)
{
    guard.inputSystem().setMouseAvailable(false);
    auto device = InputDeviceFactory::instance()->createDevice(InputDeviceFactory::mouse);
    ASSERT_NE(device, nullptr);
    // The device object exists even without a mouse behind it. Clearing the messages made during
    // creation leaves the final check to judge polling alone.
    guard.messageBox().clear();
    for (int frame = 0; frame < 3; ++frame)
        device->poll(stack);
    EXPECT_THAT(takeEvents(), IsEmpty());
    EXPECT_TRUE(guard.messageBox().shown().empty());
}

TEST_F(MouseAndVirtualDeviceTest, VirtualDeviceReplaysItsQueueIncludingEventsQueuedMeanwhile)
{
    VirtualDevice device;
    // The handler queues a second event while the first is being delivered. It reacts to
    // unitChosen alone, so the hexChosen it adds does not queue another and the same poll can run
    // the queue dry.
    recorder->reaction = [&device](const InputEvent& event, std::shared_ptr<InputHandler>&, bool&, std::string&) {
        if (event.type == InputEvent::unitChosen)
            device.queueEvent({InputEvent::hexChosen, 3, 4, 0});
        return false;
    };
    device.queueEvent({InputEvent::unitChosen, 2, 77, 0});
    device.poll(stack);
    EXPECT_THAT(takeEvents(), ElementsAre(InputEvent{InputEvent::unitChosen, 2, 77, 0},
                                          InputEvent{InputEvent::hexChosen, 3, 4, 0}));
    EXPECT_TRUE(device.empty());
}

} // namespace
