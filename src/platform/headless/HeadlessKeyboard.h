#pragma once

#include "platform/Keyboard.h"

#include <deque>
#include <optional>

namespace vx::platform {

// A keyboard driven by the test: typed keys fill the 32-entry buffer (reporting an overflow when
// it is full), the immediate state follows them unless the test sets it, and the next read or
// acquire can be made to fail.
class HeadlessKeyboard : public Keyboard {
public:
    bool acquire() override;
    InputResult read(std::vector<KeyEntry>& entries, size_t maxEntries) override;
    bool readState(std::array<uint8_t, 256>& keys) override;
    std::string layoutName() override { return "headless"; }

    // Scripting.
    void press(uint8_t scanCode, KeyTranslation translation = {});
    void release(uint8_t scanCode);
    // Types one character: a press that yields it and the release.
    void type(uint8_t scanCode, char32_t character);
    // Changes the immediate state of a key without a buffered event (a release the buffer lost).
    void setKeyState(uint8_t scanCode, bool down) { state_[scanCode] = down ? 0x80 : 0; }
    // The next read returns this result (once) instead of the buffer.
    void failNextRead(InputResult result) { nextResult_ = result; }
    void setStateReadable(bool readable) { stateReadable_ = readable; }
    // Whether acquire() succeeds, like a window that has or has not the focus.
    void setFocus(bool focus);

    bool acquired() const { return acquired_; }
    int acquireCalls() const { return acquireCalls_; }

private:
    void add(const KeyEntry& entry);

    std::deque<KeyEntry> buffer_;
    bool overflow_ = false;
    std::array<uint8_t, 256> state_{};
    std::optional<InputResult> nextResult_;
    bool stateReadable_ = true;
    bool focus_ = true;
    bool acquired_ = false;
    int acquireCalls_ = 0;
};

} // namespace vx::platform
