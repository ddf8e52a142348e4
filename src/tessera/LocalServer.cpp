#include "tessera/LocalServer.h"

namespace vx {

std::weak_ptr<LocalServer>& LocalServer::slot()
{
    // Weak: the runner's owner decides its lifetime, not the calls.
    static std::weak_ptr<LocalServer> server;
    return server;
}

std::shared_ptr<LocalServer> LocalServer::current() { return slot().lock(); }

void LocalServer::install(const std::shared_ptr<LocalServer>& server) { slot() = server; }

} // namespace vx
