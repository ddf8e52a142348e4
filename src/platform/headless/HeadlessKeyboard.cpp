/*
 * Simulates a buffered keyboard with scripted events. Presses and releases go through one
 * function, which updates the key state first and queues the event only while the keyboard is
 * acquired. A reader must therefore acquire before events are queued, and again after losing focus
 * or after a failed read.
 */
#include "platform/headless/HeadlessKeyboard.h"

namespace vx::platform {

bool HeadlessKeyboard::acquire()
{
    ++acquireCalls_;
    acquired_ = focus_;
    return acquired_;
}

void HeadlessKeyboard::setFocus(bool focus)
{
    focus_ = focus;
    if (!focus) {
        acquired_ = false;
        buffer_.clear();
        overflow_ = false;
    }
}

void HeadlessKeyboard::add(const KeyEntry& entry)
{
    if (entry.pressed)
        state_[entry.scanCode] = 0x80;
    else
        state_[entry.scanCode] = 0;
    if (!acquired_)
        return;
    // A full buffer keeps its older entries and drops the new one, though the key state has
    // already changed.
    if (buffer_.size() >= bufferSize) {
        overflow_ = true;
        return;
    }
    buffer_.push_back(entry);
}

void HeadlessKeyboard::press(uint8_t scanCode, KeyTranslation translation)
{
    add({scanCode, true, translation});
}

void HeadlessKeyboard::release(uint8_t scanCode)
{
    add({scanCode, false, {}});
}

void HeadlessKeyboard::type(uint8_t scanCode, char32_t character)
{
    press(scanCode, {KeyTranslation::Kind::Characters, 1, {character, 0}});
    release(scanCode);
}

InputResult HeadlessKeyboard::read(std::vector<KeyEntry>& entries, size_t maxEntries)
{
    entries.clear();
    if (nextResult_) {
        const InputResult result = *nextResult_;
        nextResult_.reset();
        // A scripted overflow still delivers the queued entries. Other failures end the
        // acquisition but keep the buffer, so its entries can be read after the next acquire.
        if (result == InputResult::BufferOverflow) {
            overflow_ = true;
        } else if (result != InputResult::Ok) {
            acquired_ = false;
            return result;
        }
    }
    if (!acquired_)
        return InputResult::NotAcquired;
    while (!buffer_.empty() && entries.size() < maxEntries) {
        entries.push_back(buffer_.front());
        buffer_.pop_front();
    }
    // Reported once, along with the entries just taken.
    if (overflow_) {
        overflow_ = false;
        return InputResult::BufferOverflow;
    }
    return InputResult::Ok;
}

bool HeadlessKeyboard::readState(std::array<uint8_t, 256>& keys)
{
    if (!acquired_ || !stateReadable_)
        return false;
    keys = state_;
    return true;
}

} // namespace vx::platform
