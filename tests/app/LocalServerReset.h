#pragma once

#include "app/LocalServer.h"
#include "app/SessionRecords.h"

namespace vx::test {

// The local server as a test found it: no connection, no seed, no game, and no bundled cards left
// in the session by a game without a login.
inline void resetLocalServer()
{
    LocalServer& local = *LocalServer::instance();
    local.attach(nullptr);
    local.setupSeedSource = {};
    local.turns.clear();
    local.turnCount = 0;
    local.pushState = 0;
    if (local.offlinePlayer)
        SessionRecords::instance()->inventory = {};
    local.offlinePlayer = false;
}

} // namespace vx::test
