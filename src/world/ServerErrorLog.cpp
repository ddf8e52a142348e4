#include "world/ServerErrorLog.h"

#include "brask/StringUtils.h"
#include "brask/Trace.h"

#include <cstdarg>
#include <cstdio>

namespace vx {

void logServerError(const char* file, int32_t line, const char* format, ...)
{
    char buffer[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::string message = buffer;
    cutUtf8(message, ServerErrorLog::maxMessageBytes);

    // The source file by its name alone: the folders of the machine that built the program are
    // nobody's business.
    std::string fileName = file ? file : "";
    if (const size_t slash = fileName.find_last_of("/\\"); slash != std::string::npos)
        fileName.erase(0, slash + 1);

    const auto& channel = ServerErrorLog::instance()->channel();
    if (channel && channel->isConnected())
        channel->sendErrorReport(fileName, line, message);
    Trace::print("logging error: file %s line %d %s\n", fileName.c_str(), line, message.c_str());
}

} // namespace vx
