#include "graphics/materials/ErrorReport.h"

#include "brask/Assert.h"
#include "brask/StringUtils.h"
#include "brask/Trace.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vx {

namespace {

constexpr size_t maxMessageBytes = 1023;

// The message, formatted and cut, handed to the assertion report under the caption.
__attribute__((format(printf, 4, 0))) std::string report(const char* file, int line, const char* caption, const char* format, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string message;
    if (length > 0) {
        message.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(message.data(), message.size(), format, args);
        message.resize(static_cast<size_t>(length));
    }
    cutUtf8(message, maxMessageBytes);
    reportAssert(message, caption, file, line);
    return message;
}

} // namespace

void fatalError(const char* file, int line, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string message = report(file, line, "FATAL ERROR", format, args);
    va_end(args);
    Trace::printChannels(TraceChannel::General, "FATAL ERROR: file %s line %d\n%s", file, line, message.c_str());
    // The frame is left half done: no destructor of ours may run over it. Every trace sink has
    // written its line already; the standard streams are flushed here.
    std::fflush(nullptr);
    std::_Exit(1);
}

void reportError(const char* file, int line, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string message = report(file, line, "ERROR", format, args);
    va_end(args);
    Trace::printChannels(TraceChannel::General, "ERROR: file %s line %d %s\n", file, line, message.c_str());
}

} // namespace vx
