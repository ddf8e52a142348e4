#pragma once

#include <string>

namespace vx {

// Where an assertion stands in the source.
struct SourceLocation {
    const char* file;
    int line;
};

// Reports a failed assertion (log line, clipboard copy, message box) and returns: a failed
// assertion never stops the program.
void assertFailed(SourceLocation where, bool condition, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Logs the report, copies it to the clipboard and shows it in a box titled `title` while message
// boxes are enabled. Used for assertions ("ASSERT") and the graphics error reports.
int reportAssert(const std::string& message, const std::string& title, const std::string& file, int line);

} // namespace vx

// ASSERT(condition) or ASSERT(condition, "format", args...). The report's call and its arguments
// are left to a failure: assertions sit on paths that run for every token and every unit.
#define ASSERT(condition, ...)                                                                                \
    do {                                                                                                      \
        if (!static_cast<bool>(condition))                                                                    \
            ::vx::assertFailed(::vx::SourceLocation{__FILE__, __LINE__}, false, "" __VA_OPT__(__VA_ARGS__)); \
    } while (false)
