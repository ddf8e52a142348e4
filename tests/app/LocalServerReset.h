#pragma once

#include "app/LocalServer.h"

namespace vx::test {

// The local server as a test found it: no connection, no seed, no game.
inline void resetLocalServer()
{
    LocalServer& local = *LocalServer::instance();
    local.attach(nullptr);
    local.setupSeedSource = {};
    local.turns.clear();
    local.turnCount = 0;
    local.pushState = 0;
}

} // namespace vx::test
