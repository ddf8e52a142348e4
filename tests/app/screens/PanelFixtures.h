#pragma once

// The definitions of the in-game panels that no shipped screen names (tests/app/screens/fixtures):
// their text, as loose files of a test's data folder, or as members of the screen bench's archive.

#include "barpack/BarPacker.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vx::test {

inline std::string screenFixture(const std::string& fileName)
{
    const char* source = std::getenv("VX_SOURCE_DIR");
    std::ifstream in(std::filesystem::path(source ? source : ".") / "tests/app/screens/fixtures" / fileName,
        std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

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
