#pragma once

#include "platform/Keyboard.h"

#include <deque>
#include <memory>

namespace vx::platform {

class SdlContext;

// The keyboard of the desktop backend: its own 32-entry buffer, filled by the event pump while
// acquired; the text SDL reports right after a press (layout, modifiers and dead keys applied)
// becomes that press's translation, text that follows no press comes as presses of key 0. Held
// keys do not repeat. The immediate state is SDL's.
class DesktopKeyboard : public Keyboard {
public:
    explicit DesktopKeyboard(std::shared_ptr<SdlContext> context);

    bool acquire() override;
    InputResult read(std::vector<KeyEntry>& entries, size_t maxEntries) override;
    bool readState(std::array<uint8_t, 256>& keys) override;
    std::string layoutName() override;

    // From the event pump.
    void addKey(uint8_t scanCode, bool pressed);
    void addText(const char* utf8);
    // A key without a code: text that follows it stands alone.
    void ignoreKey() { nextText_ = NextText::Standalone; }
    // An auto-repeated press: its text is dropped too.
    void ignoreRepeat() { nextText_ = NextText::Drop; }
    void unacquire();

private:
    enum class NextText { Standalone, LastPress, Drop };

    // False (and an overflow noted) when the buffer is full.
    bool add(const KeyEntry& entry);

    std::shared_ptr<SdlContext> context_;
    std::deque<KeyEntry> buffer_;
    bool overflow_ = false;
    bool acquired_ = false;
    // Where the next text goes.
    NextText nextText_ = NextText::Standalone;
};

} // namespace vx::platform
