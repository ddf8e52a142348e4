/*
 * Checks how a keyboard device turns buffered key entries and the current key state into keyDown
 * and keyUp events. Tests type, press or release keys on a headless keyboard, poll the device with
 * the handler stack, and read the recorder's events and the debug log. Focus, failing reads and an
 * unreadable state are set between polls, so the number of polls matters: getting the keyboard
 * back and delivering events can take separate polls.
 */
#include "brask/io/KeyboardDevice.h"

#include "brask/InputHandlerStack.h"
#include "brask/io/InputDeviceFactory.h"
#include "support/PlatformGuard.h"
#include "support/RecordingInputHandler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace vx;
using platform::InputResult;
using platform::KeyEntry;
using platform::KeyTranslation;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

constexpr uint8_t keyA = 0x1E;

class KeyboardDeviceTest : public ::testing::Test {
protected:
    // Steps one character past each hit, so repeated log lines are counted individually and a text
    // that is absent gives 0.
    size_t countOf(const std::string& line)
    {
        const std::string text = guard.debugOutput().text();
        size_t count = 0;
        for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
            ++count;
        return count;
    }

    test::PlatformGuard guard;
    platform::HeadlessKeyboard& keys = guard.keyboard();
    test::RecordingStack recording;
    InputHandlerStack& stack = recording.stack;
    std::shared_ptr<test::RecordingInputHandler>& recorder = recording.recorder;
    // Built from guard's input system, so it has to stay below guard; members are destroyed in
    // reverse order, which also ends the device before the platform it came from.
    KeyboardDevice device{guard.inputSystem().createKeyboard()};
};

TEST_F(KeyboardDeviceTest, PressAndReleaseGiveKeyDownWithCharacterThenKeyUp)
{
    keys.type(keyA, U'a');
    device.poll(stack);
    EXPECT_THAT(recorder->events, ElementsAre(InputEvent{InputEvent::keyDown, keyA, 0, 'a'},
                                              InputEvent{InputEvent::keyUp, keyA, 0, 0}));
    EXPECT_FALSE(device.keyDown(keyA));
}

TEST_F(KeyboardDeviceTest, TypedCharacterIsNeverLoggedButTheLayoutIsOnce)
{
    keys.type(0x10, U'Q');
    keys.type(0x10, U'Q');
    device.poll(stack);
    const std::string text = guard.debugOutput().text();
    EXPECT_THAT(text, Not(HasSubstr("Q")));
    EXPECT_EQ(countOf("keyboard layout: headless"), 1u);
}

TEST_F(KeyboardDeviceTest, TranslationOfOneCharacterTwoCharactersDeadKeysAndTheKeypad)
{
    using Kind = KeyTranslation::Kind;
    struct Case {
        const char* what;
        KeyEntry entry;
        bool translated;
        char32_t character;
    };
    // A translation counts when it gives exactly one character; two characters or a dead key give
    // none. Keypad keys come with an empty translation and are resolved by key code, so 0x47 gives
    // '7', while F1 and Home, equally empty, stay without a character.
    const Case cases[] = {
        {"letter", {keyA, true, {Kind::Characters, 1, {U'a', 0}}}, true, U'a'},
        {"non-ASCII letter", {0x27, true, {Kind::Characters, 1, {U'\u00f6', 0}}}, true, U'\u00f6'},
        {"dead key that could not combine", {0x0D, true, {Kind::Characters, 2, {U'^', U'x'}}}, false, 0},
        {"dead key", {0x0D, true, {Kind::DeadKey, 0, {}}}, false, 0},
        {"keypad 7, NumLock off", {0x47, true, {}}, true, U'7'},
        {"keypad decimal point", {0x53, true, {}}, true, U'.'},
        {"keypad divide", {0xB5, true, {}}, true, U'/'},
        {"keypad multiply", {0x37, true, {}}, true, U'*'},
        {"F1", {0x3B, true, {}}, false, 0},
        {"Home", {0xC7, true, {}}, false, 0},
    };
    for (const Case& c : cases) {
        char32_t out = 0;
        EXPECT_EQ(device.translateKey(c.entry, out), c.translated) << c.what;
        if (c.translated) {
            EXPECT_EQ(out, c.character) << c.what;
        }
    }
}

TEST_F(KeyboardDeviceTest, ReleaseLostWhileUnfocusedArrivesAsGeneratedKeyUp)
{
    keys.press(keyA, {KeyTranslation::Kind::Characters, 1, {U'a', 0}});
    device.poll(stack);
    ASSERT_TRUE(device.keyDown(keyA));

    // The window loses the focus; the release goes by unbuffered.
    keys.setFocus(false);
    keys.release(keyA);
    device.poll(stack);
    device.poll(stack);
    EXPECT_FALSE(device.acquired());
    EXPECT_EQ(countOf("keyboard not aquired"), 1u) << "logged once until the keyboard reads again";

    keys.setFocus(true);
    device.poll(stack); // acquires again
    EXPECT_THAT(guard.debugOutput().text(), HasSubstr("keyboard device aquired"));
    // Whatever the acquiring poll sent is discarded, because the generated keyUp is expected from
    // the poll after it. The 30 in the log line is keyA, 0x1E, in decimal.
    recorder->events.clear();
    device.poll(stack);
    EXPECT_THAT(recorder->events, ElementsAre(InputEvent{InputEvent::keyUp, keyA, 0, 0}));
    EXPECT_THAT(guard.debugOutput().text(), HasSubstr("generating key up message for 30"));
    EXPECT_FALSE(device.keyDown(keyA));
}

TEST_F(KeyboardDeviceTest, UnreadableStateGeneratesNothing)
{
    keys.press(keyA);
    device.poll(stack);
    // The state now disagrees with the device's record without any buffered release. As the state
    // cannot be read, the device must keep the key as down and not invent a keyUp.
    keys.setKeyState(keyA, false);
    keys.setStateReadable(false);
    recorder->events.clear();
    device.poll(stack);
    EXPECT_THAT(recorder->events, IsEmpty());
    EXPECT_TRUE(device.keyDown(keyA));
}

TEST_F(KeyboardDeviceTest, OverflowDropsTheFrameAndLaterKeysStillArrive)
{
    // Twenty presses with their releases overrun the buffer. The codes run from 0x10 to 0x23 and
    // include keyA at i = 14, so the next poll also shows that the dropped keys do not disturb a
    // later press of the same key.
    for (int i = 0; i < 20; ++i)
        keys.type(static_cast<uint8_t>(0x10 + i), U'x');
    device.poll(stack);
    EXPECT_THAT(recorder->events, IsEmpty());

    keys.type(keyA, U'a');
    device.poll(stack);
    EXPECT_THAT(recorder->events, ElementsAre(InputEvent{InputEvent::keyDown, keyA, 0, 'a'},
                                              InputEvent{InputEvent::keyUp, keyA, 0, 0}));
}

TEST_F(KeyboardDeviceTest, LostInputIsReacquiredAndReportedOnce)
{
    keys.failNextRead(InputResult::InputLost);
    keys.setFocus(false);
    device.poll(stack);
    device.poll(stack);
    EXPECT_EQ(countOf("keyboard input lost"), 1u);

    // With the focus back, one poll is enough to lose the input and acquire it again; the key
    // typed afterwards then arrives as its two events.
    keys.setFocus(true);
    keys.failNextRead(InputResult::InputLost);
    device.poll(stack);
    EXPECT_TRUE(keys.acquired());
    keys.type(keyA, U'a');
    device.poll(stack);
    EXPECT_EQ(recorder->events.size(), 2u);
    EXPECT_TRUE(guard.messageBox().shown().empty());
}

TEST_F(KeyboardDeviceTest, KeyboardThatCouldNotBeMadeIsReportedOnceAndNeverRead)
{
    guard.inputSystem().setKeyboardAvailable(false);
    auto missing = InputDeviceFactory::instance()->createDevice(InputDeviceFactory::keyboard);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(guard.messageBox().shown().size(), 1u);

    keys.type(keyA, U'a');
    for (int frame = 0; frame < 3; ++frame)
        missing->poll(stack);
    EXPECT_THAT(recorder->events, IsEmpty());
    EXPECT_EQ(guard.messageBox().shown().size(), 1u);
}

} // namespace
