#pragma once

#include "platform/DebugOutput.h"

#include <mutex>
#include <string>

namespace vx::platform {

// Keeps what was written so tests can read it back. With VX_TRACE_STDERR set in the environment
// the text is echoed to standard error as well.
class HeadlessDebugOutput : public DebugOutput {
public:
    HeadlessDebugOutput();
    void write(std::string_view text) override;

    std::string text() const;
    void clear();

private:
    // Old text is dropped past this size so a long run cannot grow without bound.
    static constexpr size_t maxKept = 8u << 20;

    mutable std::mutex mutex_;
    // What was written last, and the half before it.
    std::string older_;
    std::string text_;
    bool echo_ = false;
};

} // namespace vx::platform
