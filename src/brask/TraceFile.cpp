#include "brask/TraceFile.h"

#include "platform/Platform.h"
#include "platform/UserFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <ctime>

namespace vx {

TraceFile::TraceFile(const std::string& fileName)
    : fd_(::open(fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666))
{
}

TraceFile::TraceFile(int descriptor)
    : fd_(descriptor)
{
}

TraceFile::~TraceFile()
{
    if (fd_ < 0)
        return;
    // The file's last line: the trace was closed, not cut short.
    platform::writeAll(fd_, "delete\n");
    ::close(fd_);
}

void TraceFile::write(std::string_view line)
{
    if (fd_ < 0)
        return;
    const time_t now = static_cast<time_t>(platform::Platform::instance().clock().wallClock().seconds);
    char stamp[64] = {};
    std::string_view text = ctime_r(&now, stamp) ? std::string_view(stamp) : std::string_view();
    if (!text.empty())
        text.remove_suffix(1); // ctime's line break
    // One write a line: a line is never split between two writes.
    std::string whole;
    whole.reserve(text.size() + line.size() + 4);
    whole.append(text).append(" | ").append(line).append("\n");
    platform::writeAll(fd_, whole);
}

} // namespace vx
