#include "brask/TraceFile.h"

#include "platform/Platform.h"

#include <ctime>

namespace vx {

TraceFile::TraceFile(const std::string& fileName)
    : file_(fileName, std::ios::out | std::ios::trunc)
{
}

TraceFile::~TraceFile()
{
    // The file's last line: the trace was closed, not cut short.
    file_ << "delete\n";
}

void TraceFile::write(std::string_view line)
{
    const time_t now = static_cast<time_t>(platform::Platform::instance().clock().wallClock().seconds);
    char stamp[64] = {};
    std::string_view text = ctime_r(&now, stamp) ? std::string_view(stamp) : std::string_view();
    if (!text.empty())
        text.remove_suffix(1); // ctime's line break
    file_ << text << " | " << line << '\n';
    file_.flush();
}

} // namespace vx
