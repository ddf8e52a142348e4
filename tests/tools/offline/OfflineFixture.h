/*
 * Points the process-wide archive, definition and map singletons at the source tree's data for one
 * test, then resets them so that the next test starts clear of it.
 */
#pragma once

#include "offline/OfflineData.h"
#include "brask/io/DocumentText.h"

#include "brask/io/ArchiveManager.h"
#include "brask/io/PersistableFactory.h"
#include "support/PlatformGuard.h"
#include "world/HexMap.h"
#include "world/HexState.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace vx::test {

// The bundled data folder as the game data (maps and unit table); all undone afterwards.
class OfflineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* sourceDir = std::getenv("VX_SOURCE_DIR");
        // A fatal assertion leaves SetUp here, because building a string from a null pointer is
        // undefined.
        ASSERT_NE(sourceDir, nullptr);
        dataDir = std::string(sourceDir) + "/data";
        // Read before the load, so TearDown has the earlier root to put back.
        oldRoot = ArchiveManager::instance()->dataRoot();
        std::string error;
        ASSERT_TRUE(OfflineData::load(dataDir, error)) << error;
    }
    void TearDown() override
    {
        ArchiveManager::instance()->setDataRoot(oldRoot);
        PersistableFactory::instance()->clearDefinedFactories();
        setCurrentMap(nullptr);
    }

    static HexState stateOf(const std::string& text)
    {
        HexState state;
        // Not fatal: ASSERT needs a void function, so a failed read still returns the state.
        EXPECT_TRUE(DocumentText::read(text, state));
        return state;
    }

    PlatformGuard guard;
    std::string dataDir;
    std::string oldRoot;
};

} // namespace vx::test
