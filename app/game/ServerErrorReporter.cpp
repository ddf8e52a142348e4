/*
 * Forwards error reports to the server over the current connection, tagged with the game id and
 * turn number. One reporter is installed in two places, the rules' error log and the protocol's
 * error sink, so both sides report through it. It holds the connection weakly: once that is gone
 * or not connected, reports are dropped, not queued.
 */
#include "app/game/ServerErrorReporter.h"

#include "brask/StringUtils.h"
#include "brask/Trace.h"
#include "tessera/TesseraConductor.h"
#include "tessera/rpcs/LogErrorRpc.h"
#include "world/services/GameContext.h"

#include <utility>

namespace vx {

ServerErrorReporter::ServerErrorReporter(std::weak_ptr<TesseraConductor> conductor) : conductor_(std::move(conductor)) {}

std::shared_ptr<ServerErrorReporter> ServerErrorReporter::install(std::weak_ptr<TesseraConductor> conductor)
{
    auto reporter = std::make_shared<ServerErrorReporter>(std::move(conductor));
    // The rules' slot owns the reporter; the protocol's slot only refers to it.
    ServerErrorLog::instance()->setChannel(reporter);
    ServerErrorSink::install(reporter);
    return reporter;
}

void ServerErrorReporter::uninstall()
{
    // Both slots are cleared together, as install filled both with the same reporter.
    ServerErrorLog::instance()->setChannel(nullptr);
    ServerErrorSink::install(nullptr);
}

bool ServerErrorReporter::isConnected() const
{
    // The locked pointer keeps the conductor alive while its state is read.
    const std::shared_ptr<TesseraConductor> conductor = conductor_.lock();
    return conductor && conductor->state == TesseraConductor::stateConnected;
}

void ServerErrorReporter::sendErrorReport(const std::string& file, int32_t line, const std::string& message)
{
    const std::shared_ptr<TesseraConductor> conductor = conductor_.lock();
    if (!conductor || conductor->state != TesseraConductor::stateConnected)
        return;
    std::string text = message;
    // Cuts a copy to the log's byte limit, since callers may come here directly with text of any
    // length.
    cutUtf8(text, ServerErrorLog::maxMessageBytes);
    const GameContext& game = *GameContext::instance();
    conductor->send(std::make_shared<LogErrorRpc>(nullptr, 0, 0, game.gameId, game.turnNumber, file, line, text, ""),
                    false);
}

void ServerErrorReporter::logServerError(const std::string& sourceFile, int lineNumber, const std::string& text)
{
    std::string message = text;
    // Cut here too, so the trace shows the same text that is sent; the later cut finds it already
    // within the limit.
    cutUtf8(message, ServerErrorLog::maxMessageBytes);
    sendErrorReport(sourceFile, lineNumber, message);
    Trace::print("logging error: file %s line %d %s\n", sourceFile.c_str(), lineNumber, message.c_str());
}

} // namespace vx
