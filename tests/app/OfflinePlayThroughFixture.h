#pragma once

// The real program on the manual clock, started by each test as main starts it, and the player who
// drives it by input alone: the base of the offline play-through tests.

#include "ClientPlayer.h"

#include "app/GameApp.h"
#include "support/PlatformGuard.h"
#include "world/services/GameContext.h"

#include <gtest/gtest.h>

#include <string>

namespace vx::test {

template <class Base = ::testing::Test>
class OfflinePlayThroughFixture : public Base {
protected:
    void SetUp() override { run.begin(); }
    void TearDown() override { run.end(); }

    std::string trace() { return guard.debugOutput().text(); }
    ClientState state() { return run.client->app->clientState(); }
    static int turn() { return GameContext::instance()->turnNumber; }

    PlatformGuard guard;
    ClientRun run;
    ClientPlayer player{run, guard.clock()};
};

} // namespace vx::test
