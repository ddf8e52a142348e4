#pragma once

#include "tessera/ServerErrorSink.h"
#include "world/ServerErrorLog.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vx {

class TesseraConductor;

// The client's error reports to the game server, for the rules (ServerErrorChannel) and for the
// protocol (ServerErrorSink) alike. While the connection is up a report goes out as one LogError
// call with the open game and turn (GameContext); it is not waited for, since reports come from
// the middle of the rules. Disconnected, a report only reaches the trace. Texts are cut to 1023
// bytes without splitting a UTF-8 sequence.
class ServerErrorReporter : public ServerErrorChannel, public ServerErrorSink {
public:
    // The reporter does not keep the connection alive.
    explicit ServerErrorReporter(std::weak_ptr<TesseraConductor> conductor);

    // Makes a reporter on the connection and installs it as the process's way to the server for
    // both the rules and the protocol; it stays installed until uninstall. The start-up calls it
    // once the connection exists.
    static std::shared_ptr<ServerErrorReporter> install(std::weak_ptr<TesseraConductor> conductor);
    // Takes the installed reporter out again (reports then reach only the trace).
    static void uninstall();

    bool isConnected() const override;
    void sendErrorReport(const std::string& file, int32_t line, const std::string& message) override;
    // Sends the report while connected and always traces "logging error: file %s line %d %s".
    void logServerError(const std::string& sourceFile, int lineNumber, const std::string& text) override;

private:
    std::weak_ptr<TesseraConductor> conductor_;
};

} // namespace vx
