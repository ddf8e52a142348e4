/*
 * Each poll drains the keyboard's buffered entries, dispatches them in order as key events and
 * records them in keyDown_. It then compares keyDown_ with the keyboard's current state to release
 * keys whose key-up never came. A failed read ends the poll early and, when the device was lost,
 * tries to acquire it again for a later frame.
 */
#include "brask/io/KeyboardDevice.h"

#include "brask/InputHandlerStack.h"
#include "brask/Trace.h"

namespace vx {

namespace {

// Characters of the numeric keypad by scan code.
char32_t keypadCharacter(uint8_t scanCode)
{
    switch (scanCode) {
    case 0x37: return U'*';
    case 0x47: return U'7';
    case 0x48: return U'8';
    case 0x49: return U'9';
    case 0x4A: return U'-';
    case 0x4B: return U'4';
    case 0x4C: return U'5';
    case 0x4D: return U'6';
    case 0x4E: return U'+';
    case 0x4F: return U'1';
    case 0x50: return U'2';
    case 0x51: return U'3';
    case 0x52: return U'0';
    case 0x53: return U'.';
    case 0xB5: return U'/';
    default: return 0;
    }
}

} // namespace

KeyboardDevice::KeyboardDevice(std::shared_ptr<platform::Keyboard> keyboard)
    : keyboard_(std::move(keyboard))
{
    // The result is not needed here: poll acquires again when a read reports the device lost or
    // not acquired.
    if (keyboard_)
        keyboard_->acquire();
    entries_.reserve(platform::Keyboard::bufferSize);
}

bool KeyboardDevice::translateKey(const platform::KeyEntry& entry, char32_t& out)
{
    // Only the layout's name is logged: what was typed may be a password.
    if (!layoutLogged_ && keyboard_) {
        layoutLogged_ = true;
        Trace::print("keyboard layout: %s", keyboard_->layoutName().c_str());
    }
    using Kind = platform::KeyTranslation::Kind;
    const platform::KeyTranslation& translation = entry.translation;
    if (translation.kind == Kind::Characters && translation.count == 1) {
        out = translation.characters[0];
        return true;
    }
    // Two characters or a dead key end here; an untranslated key goes on to the keypad table,
    // where scan code 0x47 gives '7'.
    if (translation.kind != Kind::None)
        return false;
    const char32_t keypad = keypadCharacter(entry.scanCode);
    if (keypad == 0)
        return false;
    out = keypad;
    return true;
}

void KeyboardDevice::reacquire()
{
    if (keyboard_->acquire())
        Trace::print("keyboard device aquired");
}

void KeyboardDevice::poll(InputHandlerStack& stack)
{
    if (!keyboard_)
        return;

    const platform::InputResult result = keyboard_->read(entries_, platform::Keyboard::bufferSize);
    switch (result) {
    case platform::InputResult::Ok:
        break;
    case platform::InputResult::BufferOverflow:
        // Presses the buffer lost cannot be recovered; a half-read frame is dropped whole. Lost
        // releases come back as generated key-ups on the next good read.
        return;
    case platform::InputResult::NotAcquired:
        // Logged on the change from acquired to not acquired, so a window without focus does not
        // fill the log every frame.
        if (acquired_)
            Trace::print("keyboard not aquired");
        acquired_ = false;
        reacquire();
        return;
    case platform::InputResult::InputLost:
        if (!inputLostReported_)
            Trace::print("keyboard input lost");
        inputLostReported_ = true;
        reacquire();
        return;
    }

    acquired_ = true;
    inputLostReported_ = false;
    for (const platform::KeyEntry& entry : entries_) {
        InputEvent event;
        event.a = entry.scanCode;
        if (entry.pressed) {
            event.type = InputEvent::keyDown;
            char32_t character = 0;
            if (translateKey(entry, character))
                event.c = static_cast<int32_t>(character);
            // Set before the dispatch below, so a handler that asks keyDown already sees the new
            // state.
            keyDown_[entry.scanCode] = 1;
        } else {
            event.type = InputEvent::keyUp;
            keyDown_[entry.scanCode] = 0;
        }
        stack.dispatch(event);
    }

    // This must follow the buffered entries: a release among them has cleared keyDown_ by now and
    // is not sent a second time.
    std::array<uint8_t, 256> state{};
    if (!keyboard_->readState(state))
        return;
    for (int scanCode = 0; scanCode < 256; ++scanCode) {
        // The high bit means down. If keyDown_[30] is 1 and state[30] is 0, a keyUp for 30 goes
        // out. The reverse case, down in the state but not in keyDown_, generates nothing.
        if (keyDown_[scanCode] && !(state[scanCode] & 0x80)) {
            Trace::print("generating key up message for %d", scanCode);
            keyDown_[scanCode] = 0;
            stack.dispatch({InputEvent::keyUp, scanCode, 0, 0});
        }
    }
}

} // namespace vx
