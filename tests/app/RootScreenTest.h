#pragma once

#include "AppWindowsTest.h"
#include "app/game/GameFlowState.h"
#include "app/screens/GameUi3.h"
#include "ui/WindowManager.h"
#include "world/services/ClientSession.h"
#include "world/services/GameContext.h"
#include "world/services/PlayerNames.h"

#include <gtest/gtest.h>

#include <memory>

namespace vx::test {

// The shipped root screen restored from the data folder's definitions and put on the window
// manager, with the game's shared records cleared before and after.
class RootScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(windows.start());
        clearSharedRecords();
        ASSERT_TRUE(GameUi3::load(screen)) << windows.trace();
        WindowManager::instance()->addWindow(false, screen, WindowScope::session());
        windows.settle();
    }
    void TearDown() override { clearSharedRecords(); }

    static void clearSharedRecords()
    {
        GameContext::instance()->reset();
        GameFlowState::instance()->surrenderPending = false;
        ClientSession::instance()->playerId = 0;
        ClientSession::instance()->viewedPlayerId = 0;
        PlayerNames::instance()->clear();
    }

    // Lets "open" and "close" events end.
    void settle() { windows.settle(); }

    AppWindows windows;
    std::shared_ptr<GameUi3> screen;
};

} // namespace vx::test
