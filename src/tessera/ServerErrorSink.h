#pragma once

#include <memory>
#include <string>

namespace vx {

// Where the protocol sends the errors that belong in the server's error log. The game's error
// reporter implements it and installs itself here; until one is installed, reports only reach
// the trace.
class ServerErrorSink {
public:
    virtual ~ServerErrorSink() = default;

    // Reports the error (source file, line, message) to the server and traces it.
    virtual void logServerError(const std::string& sourceFile, int lineNumber, const std::string& text) = 0;

    // The reporter of the run; empty when none is installed.
    static std::shared_ptr<ServerErrorSink> current();
    static void install(const std::shared_ptr<ServerErrorSink>& sink);

    // Hands the error to the installed reporter, or traces it when there is none.
    static void report(const std::string& sourceFile, int lineNumber, const std::string& text);

private:
    static std::weak_ptr<ServerErrorSink>& slot();
};

} // namespace vx
