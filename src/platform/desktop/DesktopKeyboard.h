#pragma once

#include "platform/Keyboard.h"

#include <deque>
#include <memory>

namespace vx::platform {

class SdlContext;

// The keyboard of the desktop backend: its own 32-entry buffer, filled by the event pump while
// acquired; the text SDL reports for a press (layout, modifiers and dead keys applied) becomes
// that press's translation. The immediate state is SDL's.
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
    void ignoreKey() { awaitingText_ = false; }
    void unacquire();

private:
    std::shared_ptr<SdlContext> context_;
    std::deque<KeyEntry> buffer_;
    bool overflow_ = false;
    bool acquired_ = false;
    // The newest entry is a press whose text may still follow.
    bool awaitingText_ = false;
};

} // namespace vx::platform
