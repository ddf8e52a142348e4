#include "platform/headless/HeadlessDebugOutput.h"

#include <cstdio>
#include <cstdlib>

namespace vx::platform {

HeadlessDebugOutput::HeadlessDebugOutput()
    : echo_(std::getenv("VX_TRACE_STDERR") != nullptr)
{
}

void HeadlessDebugOutput::write(std::string_view text)
{
    std::lock_guard lock(mutex_);
    if (text_.size() + text.size() > maxKept)
        text_.erase(0, text_.size() / 2);
    text_.append(text);
    if (echo_) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fflush(stderr);
    }
}

std::string HeadlessDebugOutput::text() const
{
    std::lock_guard lock(mutex_);
    return text_;
}

void HeadlessDebugOutput::clear()
{
    std::lock_guard lock(mutex_);
    text_.clear();
}

} // namespace vx::platform
