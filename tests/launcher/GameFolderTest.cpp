/*
 * Checks in which order the launcher looks for the folder holding the client: its own folder, the
 * current one, "Game" below the current one, then the setting.
 */
#include "GameFolder.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using vx::launcher::findGameFolder;

namespace {

// Clients are added from the least preferred place to the most preferred, so each new one has to
// displace the answer before it.
TEST(GameFolder, TheFirstCandidateHoldingTheClientWins)
{
    vx::test::TempDir root;
    const std::string own = root.file("own");
    const std::string current = root.file("current");
    const std::string setting = root.file("setting");
    std::filesystem::create_directories(own);
    std::filesystem::create_directories(current + "/Game");
    std::filesystem::create_directories(setting);
    const std::string launcher = own + "/launcher";
    auto client = [](const std::string& folder) { std::ofstream(folder + "/Vantorix") << "#!/bin/sh\n"; };
    auto drop = [&](const std::string& folder) { std::filesystem::remove(folder + "/Vantorix"); };

    EXPECT_EQ(findGameFolder(launcher, current, setting), "") << "no client anywhere";
    client(setting);
    EXPECT_EQ(findGameFolder(launcher, current, setting), setting + "/");
    EXPECT_EQ(findGameFolder(launcher, current, ""), "") << "an empty setting names no folder";
    client(current + "/Game");
    EXPECT_EQ(findGameFolder(launcher, current, setting), current + "/Game/");
    client(current);
    EXPECT_EQ(findGameFolder(launcher, current, setting), current + "/");
    client(own);
    EXPECT_EQ(findGameFolder(launcher, current, setting), own + "/");
    // The launcher's own folder still holds a client here, but a bare name does not lead to it.
    // The slash already given is not doubled.
    EXPECT_EQ(findGameFolder("launcher", current + "/", setting), current + "/") << "a bare program name has no folder";

    // A folder named like the client is not the client.
    drop(own);
    drop(current);
    // The search has to pass over this folder and go on to the file still lying in "Game".
    std::filesystem::create_directories(current + "/Vantorix");
    EXPECT_EQ(findGameFolder(launcher, current, setting), current + "/Game/");
}

} // namespace
