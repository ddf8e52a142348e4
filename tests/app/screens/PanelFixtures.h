#pragma once

// The definitions of the in-game panels that no shipped screen names (tests/app/screens/fixtures):
// their text, as loose files of a test's data folder, or as members of the screen bench's archive.

#include "ScreenFixtures.h"
#include "barpack/BarPacker.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vx::test {

// Definition names of the panels: "ui/topBar", "ui/orderPanel", "ui/unitPanel", "ui/unitDetails".
inline const std::vector<std::string>& panelNames()
{
    static const std::vector<std::string> names = {"topBar", "orderPanel", "unitPanel", "unitDetails"};
    return names;
}

// Archive members of the four panel definitions, for ScreenBench::Options::extraMembers.
inline std::vector<BarPacker::Member> panelMembers()
{
    std::vector<BarPacker::Member> members;
    for (const std::string& name : panelNames())
        members.push_back({"definitions/ui/" + name + ".bp2", screenFixture(name + ".bp2")});
    return members;
}

} // namespace vx::test
