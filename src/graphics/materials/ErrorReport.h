#pragma once

namespace vx {

// The graphics code's error reports: the message (printf style, cut to 1023 bytes without
// splitting a UTF-8 sequence) goes to the assertion report (log, clipboard, message box while the
// trace allows boxes) and to trace channel mask 2.

// Reports under the caption "FATAL ERROR" and ends the process with exit code 1: used where the
// game cannot draw on (an effect that does not compile, no texture and no fallback texture).
[[noreturn]] void fatalError(const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// Reports under the caption "ERROR" and returns.
void reportError(const char* file, int line, const char* format, ...) __attribute__((format(printf, 3, 4)));

} // namespace vx
