/*
 * Formats a failed assertion's message, hands it to the report box and then writes it to the
 * General trace channel, a step that does not depend on showMessageBox.
 */
#include "brask/Assert.h"

#include "brask/Trace.h"
#include "platform/Platform.h"

#include <cstdarg>
#include <cstdio>

namespace vx {

void assertFailed(SourceLocation where, bool condition, const char* format, ...)
{
    if (condition)
        return;
    // vsnprintf cuts a longer message to 1023 characters and the terminating null.
    char message[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    reportAssert(message, "ASSERT", where.file, where.line);
    Trace::printChannels(TraceChannel::General, "Assert: file %s line %d\n%s", where.file, where.line, message);
}

int reportAssert(const std::string& message, const std::string& title, const std::string& file, int line)
{
    // With boxes disabled, nothing below runs: neither the log line nor the clipboard copy.
    if (!Trace::instance()->showMessageBox)
        return 0;
    const std::string text = "file: " + file + " line: " + std::to_string(line) + "\nerror: " + message + "\n\n";
    auto& platform = platform::Platform::instance();
    // A clipboard that cannot be opened only skips the copy; the box is still shown.
    platform.clipboard().setText(text);
    Trace::print("%s", text.c_str());
    platform.messageBox().show(text, title);
    return 0;
}

} // namespace vx
