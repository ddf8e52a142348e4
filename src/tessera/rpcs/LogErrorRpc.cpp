/*
 * Packs the details of one error into a struct and sends it as a LogError call. The reply is
 * reported to the listener as success or fault, and no field of the call is changed by it.
 */
#include "tessera/rpcs/LogErrorRpc.h"

#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

LogErrorRpc::LogErrorRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int errorNumber, int application, int gameId,
    int turnNumber, const std::string& sourceFile, int lineNumber, const std::string& text,
    const std::string& stackTrace)
    : Rpc(std::move(listenerToTell)), errorNumber(errorNumber), application(application), gameId(gameId),
      turnNumber(turnNumber), sourceFile(sourceFile), lineNumber(lineNumber), text(text), stackTrace(stackTrace)
{
}

void LogErrorRpc::writeRequest(std::string& out, int reqid)
{
    // Members are found by name here, unlike a positional parameter list, so the strings must stay
    // as they are even if a field is renamed. No field is tested first: a gameId of 0 or an empty
    // stackTrace is added like any other value.
    XmlStruct request;
    addInt(request, "errorNumber", errorNumber);
    addInt(request, "application", application);
    addInt(request, "gameId", gameId);
    addInt(request, "turnNumber", turnNumber);
    addString(request, "sourceFile", sourceFile);
    addInt(request, "lineNumber", lineNumber);
    addString(request, "text", text);
    addString(request, "stackTrace", stackTrace);
    writeMethodCall(out, reqid, "LogError", request);
}

bool LogErrorRpc::parseResponse(const std::string& body)
{
    return parseReply(
        body, reportOnly(listener, &TesseraReceiver::onLogError), faultTo(&TesseraReceiver::onLogErrorError));
}

CallKind LogErrorRpc::callKind() const { return CallKind::free(); }

} // namespace vx
