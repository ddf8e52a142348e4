/*
 * Holds a copy of each detail of the error, so the texts given to the constructor need not outlive
 * it.
 */
#pragma once

#include "tessera/Rpc.h"

#include <memory>
#include <string>

namespace vx {

// Reports an error of the client to the server's error log.
class LogErrorRpc final : public Rpc {
public:
    LogErrorRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int errorNumber, int application, int gameId,
        int turnNumber, const std::string& sourceFile, int lineNumber, const std::string& text,
        const std::string& stackTrace);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    CallKind callKind() const override;

    // These fields are read when writeRequest runs, so a change made before then is what goes out;
    // parseResponse leaves them alone.
    int errorNumber = 0;
    int application = 0;
    int gameId = 0;
    int turnNumber = 0;
    std::string sourceFile;
    int lineNumber = 0;
    std::string text;
    std::string stackTrace;
};

} // namespace vx
