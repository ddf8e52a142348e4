/*
 * Keeps one process-wide weak reference to the error sink and routes each report to it, or to the
 * trace when it has expired or was never set.
 */
#include "tessera/ServerErrorSink.h"

#include "brask/Trace.h"

namespace vx {

std::weak_ptr<ServerErrorSink>& ServerErrorSink::slot()
{
    // Weak: the reporter's owner decides its lifetime.
    static std::weak_ptr<ServerErrorSink> sink;
    return sink;
}

std::shared_ptr<ServerErrorSink> ServerErrorSink::current() { return slot().lock(); }

void ServerErrorSink::install(const std::shared_ptr<ServerErrorSink>& sink) { slot() = sink; }

void ServerErrorSink::report(const std::string& sourceFile, int lineNumber, const std::string& text)
{
    // The locked pointer keeps the sink alive until logServerError returns.
    if (const std::shared_ptr<ServerErrorSink> sink = current())
        sink->logServerError(sourceFile, lineNumber, text);
    else
        Trace::print("logging error: file %s line %d %s\n", sourceFile.c_str(), lineNumber, text.c_str());
}

} // namespace vx
