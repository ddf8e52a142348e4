#include "platform/headless/HeadlessDebugOutput.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace vx::platform {

HeadlessDebugOutput::HeadlessDebugOutput()
    : echo_(std::getenv("VX_TRACE_STDERR") != nullptr)
{
}

void HeadlessDebugOutput::write(std::string_view text)
{
    std::lock_guard lock(mutex_);
    // The older half goes whole when the newer fills up, and its buffer takes the new text: no
    // text is moved to drop it.
    if (!text_.empty() && text_.size() + text.size() > maxKept / 2) {
        std::swap(older_, text_);
        text_.clear();
    }
    text_.append(text);
    if (echo_) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fflush(stderr);
    }
}

std::string HeadlessDebugOutput::text() const
{
    std::lock_guard lock(mutex_);
    return older_ + text_;
}

void HeadlessDebugOutput::clear()
{
    std::lock_guard lock(mutex_);
    older_.clear();
    text_.clear();
}

} // namespace vx::platform
